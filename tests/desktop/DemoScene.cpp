/*
 * Fills a world with a fixed outdoor level and a HUD, all from hard-coded positions, so that tests
 * can check pixels and clicks at known places. Build adds the level first and then the HUD. Both
 * go through small helpers that create a named object, attach its component and return a reference
 * the caller can adjust further. Child objects are placed relative to their parent, as the wheels
 * are under the bus and the widgets under the canvas or a panel. The info panel, the button and
 * the title texts take their values from the DemoScene constants, which the smoke test reads as
 * well.
 */
#include "DemoScene.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace desktop_testing {
namespace {

using engine::MaterialKind;
using engine::MeshShape;

// The position is local: an offset in the parent's frame when a parent is given, otherwise a place
// in the world. The reference is to the component just added, for callers that want to set more
// than the parameters cover.
engine::MeshRenderer& Prop(engine::World& world, const std::string& name, MeshShape shape, glm::vec3 position,
                           glm::vec3 size, glm::vec4 color = glm::vec4(1.0f),
                           MaterialKind material = MaterialKind::Flat, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = world.CreateObject(name, parent);
    object.transform.SetLocalPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.shape = shape;
    renderer.size = size;
    renderer.color = color;
    renderer.material = material;
    return renderer;
}

engine::GameObject& Widget(engine::World& world, const std::string& name, engine::GameObject& parent,
                           glm::vec2 topLeft, glm::vec2 size) {
    engine::GameObject& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // With anchors and pivot all at zero, a position is the distance from the parent's top-left
    // corner to the widget's own, with y growing downwards. The coin icon at {14, 15} in a box at
    // {430, 34} therefore starts at {444, 49}.
    rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
    rect.anchoredPosition = topLeft;
    rect.sizeDelta = size;
    return object;
}

engine::Text& Label(engine::World& world, const std::string& name, engine::GameObject& parent,
                    glm::vec2 topLeft, glm::vec2 size, const std::string& text, float fontSize) {
    auto& label = Widget(world, name, parent, topLeft, size).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = engine::TextAlignment::MiddleCenter;
    // The button's label covers its whole face, so it must stay out of pointer hits for a press to
    // reach the image beneath it.
    label.raycastTarget = false;
    return label;
}

void BuildLevel(engine::World& world) {
    engine::GameObject& look = world.CreateObject("RenderSettings");
    auto& settings = look.AddComponent<engine::RenderSettings>();
    settings.fog = true;
    settings.fogMode = engine::FogMode::Linear;
    settings.fogStartDistance = 60.0f;
    settings.fogEndDistance = 260.0f;
    // The far ground fades into the horizon's colour. The ground ends at z 240, about 250 from the
    // camera, where linear fog is (250 - 60) / 200 = 95% thick. The colour is read here once, so a
    // horizon changed later needs this line again.
    settings.fogColor = settings.horizonColor;

    engine::GameObject& sun = world.CreateObject("Sun");
    sun.transform.SetEulerAngles({48.0f, -35.0f, 0.0f});
    sun.AddComponent<engine::DirectionalLight>();

    // Boxes are centred on their position, so the ground, 1 high at -0.5, has its top at 0. The
    // layers above end at different heights (track 0.04, road 0.06, pond 0.07, mud 0.08), because
    // surfaces that overlap in one plane, such as mud on the track, would flicker.
    Prop(world, "Ground", MeshShape::Box, {0, -0.5f, 40}, {400, 1, 400}, glm::vec4(1), MaterialKind::Grass);
    Prop(world, "Road", MeshShape::Box, {0, 0.03f, 40}, {9, 0.06f, 300}, glm::vec4(1), MaterialKind::Road);
    Prop(world, "Track", MeshShape::Box, {-18, 0.02f, 30}, {6, 0.04f, 60}, glm::vec4(1), MaterialKind::Dirt);
    Prop(world, "Mud", MeshShape::Box, {-18, 0.05f, 14}, {7, 0.06f, 9}, glm::vec4(1), MaterialKind::Mud);
    Prop(world, "Pond", MeshShape::Box, {16, 0.04f, 22}, {16, 0.06f, 14}, {1, 1, 1, 0.85f},
         MaterialKind::Water);

    engine::GameObject& bus = world.CreateObject("Bus");
    bus.transform.SetLocalPosition({0.0f, 0.45f, 6.0f});
    bus.transform.SetEulerAngles({0.0f, 12.0f, 0.0f});
    auto& body = bus.AddComponent<engine::MeshRenderer>();
    body.shape = MeshShape::Bus;
    body.size = {2.6f, 3.1f, 11.0f};
    body.color = {1.0f, 0.76f, 0.16f, 1.0f};
    // The parity of i picks the side and its half picks the axle: 0 and 1 stand at z 3.4, 2 and 3
    // at z -3.6. The places are in the bus's frame, so the wheels turn with its 12 degrees.
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 == 0 ? -1.18f : 1.18f;
        const float z = i < 2 ? 3.4f : -3.6f;
        Prop(world, "Wheel" + std::to_string(i), MeshShape::Wheel, {x, 0.1f, z}, {0.42f, 1.1f, 1.1f},
             {0.75f, 0.75f, 0.78f, 1.0f}, MaterialKind::Flat, &bus);
    }
    Prop(world, "Arrow", MeshShape::Arrow, {0, 4.4f, 2.0f}, {0.9f, 0.25f, 1.4f}, {0.2f, 1.0f, 0.4f, 1.0f},
         MaterialKind::Glow, &bus);

    // The cones stand in a row across the road at x -3.2, -1.1, 1.0 and 3.1, within its half width
    // of 4.5. Their y of 0.06 is the road's top.
    for (int i = 0; i < 4; ++i)
        Prop(world, "Cone" + std::to_string(i), MeshShape::TrafficCone,
             {-3.2f + 2.1f * static_cast<float>(i), 0.06f, 20.0f}, {0.55f, 0.8f, 0.55f});
    Prop(world, "Gate", MeshShape::Gate, {0, 0.06f, 34}, {11, 5.2f, 1.0f}, {0.9f, 0.2f, 0.2f, 1.0f});
    Prop(world, "Pump", MeshShape::FuelPump, {7.5f, 0.0f, 12.0f}, {1.0f, 2.0f, 0.7f});
    Prop(world, "Passenger", MeshShape::Person, {5.5f, 0.0f, 9.0f}, {0.55f, 1.75f, 0.35f},
         {0.25f, 0.55f, 0.95f, 1.0f});
    Prop(world, "Coin", MeshShape::Coin, {0, 1.3f, 27}, {1.0f, 1.0f, 1.0f});
    const glm::vec3 trees[] = {{-10, 0, 40}, {-14, 0, 52}, {12, 0, 44}, {-8, 0, 62},
                               {14, 0, 66},  {-24, 0, 8},  {26, 0, 4}};
    for (size_t i = 0; i < std::size(trees); ++i)
        Prop(world, "Tree" + std::to_string(i), MeshShape::Tree, trees[i],
             {4.0f, 7.5f + static_cast<float>(i % 3), 4.0f});
    Prop(world, "Rock0", MeshShape::Rock, {9, 0, 30}, {3.0f, 2.0f, 2.4f});
    Prop(world, "Rock1", MeshShape::Rock, {-7, 0, 26}, {1.6f, 1.2f, 1.4f});

    engine::GameObject& camera = world.CreateObject("MainCamera");
    camera.tag = "MainCamera";
    camera.transform.SetPosition({-7.0f, 6.5f, -10.0f});
    // LookAt turns the camera from where it stands, so the position has to be set first.
    camera.transform.LookAt({0.5f, 1.8f, 8.0f});
    camera.AddComponent<engine::Camera>().farClipPlane = 500.0f;

    engine::GameObject& confetti = world.CreateObject("Confetti");
    confetti.transform.SetLocalPosition({0.0f, 4.0f, 22.0f});
    confetti.AddComponent<engine::ParticleBurst>(engine::ParticleStyle::Confetti);
}

void BuildHud(engine::World& world) {
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();

    engine::GameObject& panel =
        Widget(world, "InfoPanel", canvas, DemoScene::kPanelTopLeft, DemoScene::kPanelSize);
    panel.AddComponent<engine::Image>().color = DemoScene::kPanelColor;
    Label(world, "Title", panel, {0, 0}, DemoScene::kPanelSize, DemoScene::kTitle, 44.0f);

    engine::GameObject& coins = Widget(world, "Coins", canvas, {430, 34}, {220, 90});
    coins.AddComponent<engine::Image>().color = {0.05f, 0.06f, 0.08f, 0.6f};
    auto& coin = Widget(world, "CoinIcon", coins, {14, 15}, {60, 60}).AddComponent<engine::Image>();
    coin.sprite = "coin";
    Label(world, "CoinText", coins, {80, 0}, {130, 90}, "1250", 36.0f).alignment =
        engine::TextAlignment::MiddleLeft;

    auto& gauge = Widget(world, "Gauge", canvas, {580, 300}, {120, 120}).AddComponent<engine::Image>();
    gauge.sprite = "gauge";
    gauge.color = {0.35f, 0.9f, 0.45f, 1.0f};
    // A fill of 0.7 shows 0.7 * 360 = 252 degrees of the sprite.
    gauge.fillMethod = engine::FillMethod::Radial360;
    gauge.fillOrigin = 2;
    gauge.SetFillAmount(0.7f);

    engine::GameObject& wheel = Widget(world, "SteeringWheel", canvas, {40, 440}, {240, 240});
    wheel.AddComponent<engine::Slider>().SetRange(-1.0f, 1.0f);
    auto& wheelImage = Widget(world, "WheelImage", wheel, {0, 0}, {240, 240}).AddComponent<engine::Image>();
    wheelImage.sprite = "steering_wheel";
    // The slider's own object carries no image, so this child is what a press on the wheel can
    // land on.
    wheelImage.raycastTarget = true;

    // Widgets are placed by their corner, but the constant gives the centre that tests click:
    // {1140 - 110, 640 - 48} = {1030, 592}.
    const glm::vec2 topLeft = DemoScene::kButtonCenter - DemoScene::kButtonSize * 0.5f;
    engine::GameObject& buttonObject = Widget(world, "ChangeButton", canvas, topLeft, DemoScene::kButtonSize);
    auto& face = buttonObject.AddComponent<engine::Image>();
    face.color = {0.15f, 0.55f, 0.95f, 1.0f};
    auto& button = buttonObject.AddComponent<engine::Button>();
    button.targetGraphic = face;
    Label(world, "Text", buttonObject, {0, 0}, DemoScene::kButtonSize, "PRESS", 34.0f);
    // The lookup relies on the name given to the label above. The listener runs long after this
    // function has returned, so it holds a copy of the Ref and tests it before use, in case the
    // title is gone by then.
    engine::Ref<engine::Text> title = panel.Find("Title")->GetComponent<engine::Text>();
    button.onClick.AddListener(
        [title] {
            if (title) title->text = DemoScene::kPressedTitle;
        },
        "ChangeTitle");
}

}  // namespace

// Meant to be called once per world, since nothing here looks for objects from an earlier call.
// Neither half reads what the other creates.
void DemoScene::Build(engine::World& world) {
    BuildLevel(world);
    BuildHud(world);
}

}  // namespace desktop_testing
