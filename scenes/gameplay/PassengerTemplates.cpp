/*
 * Fills the container with passenger templates built from the content's definitions. A template is
 * a plain object carrying a build function, and the figure is made only when that function runs,
 * once for each copy. LookOf translates a definition into the look that PersonFigure draws.
 */
#include "scenes/gameplay/PassengerTemplates.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/path/PathWalker.h"
#include "game/level/GameObjectsContainer.h"

namespace trailbus {

namespace {

// A template whose copies are standing passengers: a figure with a walker that waits to be enabled.
engine::GameObject& Template(engine::World& world, engine::GameObject& parent,
                             const PassengerDefinition& passenger) {
    engine::GameObject& original = world.CreateObject(passenger.name, &parent);
    const PersonLook look = PassengerTemplates::LookOf(passenger);
    const std::string name = passenger.name;
    const float speed = passenger.walkingSpeed;
    // The look, name and speed are captured by value, as the function may run when the definition
    // passed in is gone.
    original.AddComponent<engine::ObjectTemplate>().build = [look, name,
                                                             speed](engine::World& w) -> engine::GameObject& {
        engine::GameObject& person = PersonFigure::Build(w, name, look);
        auto& walker = person.AddComponent<engine::PathWalker>();
        walker.speed = speed;
        walker.followWaypointHeight = false;
        walker.SetEnabled(false);
        return person;
    };
    return original;
}

}  // namespace

// Colours and height come from the definition. The hard hat's colour is not set, so workers wear
// PersonLook's default one, and their hair colour is copied but not drawn.
PersonLook PassengerTemplates::LookOf(const PassengerDefinition& passenger) {
    PersonLook look;
    look.shirt = passenger.shirt;
    look.trousers = passenger.trousers;
    look.skin = passenger.skin;
    look.hair = passenger.hair;
    look.height = passenger.height;
    if (passenger.kind == PassengerKind::ConstructionWorker) {
        look.headwear = PersonLook::Headwear::HardHat;
        look.reflectiveStripes = true;
    }
    return look;
}

void PassengerTemplates::Build(engine::World& world, GameObjectsContainer& container,
                               const std::vector<PassengerDefinition>& civilians,
                               const PassengerDefinition& worker) {
    engine::GameObject& templates = world.CreateObject("PassengerTemplates");
    // The parent is inactive, which keeps the originals out of the running scene.
    templates.SetActive(false);
    // Clearing first means a second call replaces the civilians instead of adding to them.
    container.Civilian.clear();
    for (const PassengerDefinition& civilian : civilians)
        container.Civilian.push_back(&Template(world, templates, civilian));
    container.ConstructionWorker = Template(world, templates, worker);
}

}  // namespace trailbus
