#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <vector>

namespace trailbus {

class filled;

// One bus's bars in the garage, each 0 to 100, in the order of the garage's bars.
struct Specification {
    std::vector<int> Values;
};

// The garage: one bus at a time on the 3D set with its bars and price; an owned bus
// (or the one tried once) can be played, a locked one bought with coins, unlocked by a number of
// rewarded adverts or tried once for one. Buses are numbered from 0; bus 0 is always owned.
class DogSelectionManager : public engine::Component {
public:
    // Set while the garage exists.
    static DogSelectionManager* instance;
    // The bus model on show; empty once its scene is gone.
    static engine::Ref<engine::GameObject> currentPlayer;

    DogSelectionManager();
    ~DogSelectionManager() override;

    engine::Ref<engine::GameObject> menuCanvas;
    engine::Ref<engine::GameObject> dogSelectionCanvas;
    engine::Ref<engine::GameObject> levelSelectionCanvas;
    engine::Ref<engine::GameObject> LOADING;  // holds the loading screen
    engine::Ref<engine::GameObject> notCash;
    engine::Ref<engine::GameObject> successPannel;  // a message panel with one text
    engine::Ref<engine::GameObject> Play;
    engine::Ref<engine::GameObject> unlockPlayerButton;
    engine::Ref<engine::GameObject> tryButton;
    engine::Ref<engine::GameObject> UnlockButton;  // its child text shows the adverts watched
    engine::Ref<engine::GameObject> nextBtn;
    engine::Ref<engine::GameObject> backBtn;
    engine::Ref<engine::Text> PriceText;  // its parent is the price panel
    engine::Ref<engine::GameObject> Env;  // the garage set
    engine::Ref<engine::GameObject> carPos;
    std::vector<engine::Ref<engine::GameObject>> selectionPlayers;  // a model per bus
    std::vector<Specification> SpecificationValue;                  // per bus, a value per bar
    std::vector<engine::Ref<filled>> sp_bar;
    std::vector<int> Prices;       // coins per bus
    std::vector<int> CountUnlock;  // adverts that unlock each bus; below 1 offers a try instead
    int selectedPlayerValue = 0;

    void Awake() override;
    // Opens on the bus last unlocked.
    void OnEnable() override;

    // Bound to buttons.
    void OnNextPressed();
    void OnBackPressed();
    void UnlockSelectedDog();
    void Ps_PlayEvent();
    void BackFromCarSelection();
    void RedirectToDogSelection();
    void BackToMainCanvas();
    void BackFromLevelScreen();
    void SelectDogPlay();
    void GiveVideoReward();

    void ShowDog(int val);
    // Buys the bus on show for `dogVal` coins, or opens the not-enough-coins panel.
    void UnlockDog(int dogVal);
    void LoadGamePlay();
    // Stores the level and opens the garage; the level buttons and the level try call it.
    void SetLevelValue(int lValue);
    // The first career level, without changing screen.
    void ForTutorialPlay();
    // Paid by the reward hub: types 10, 17 and 18.
    void OffNoCash();
    void TryAnimal();
    void WatchStatus();
    void Offsuccess();
    void OffUnlockPanel();
    // Shows the message panel (with confetti and the try text; callers set another text after) or
    // hides it.
    void manageSuccessPanel(bool success);

private:
    int LastBus() const { return static_cast<int>(selectionPlayers.size()) - 1; }
    bool Locked(int bus) const;
    engine::GameObject* PricePanel() const { return PriceText ? PriceText->gameObject().parent() : nullptr; }
    // Play shown; buy, price, try and unlock hidden.
    void ShowPlayable();
    void ShowMessage(const char* text);
    void SetUnlockCountText(int bus);
};

}  // namespace trailbus
