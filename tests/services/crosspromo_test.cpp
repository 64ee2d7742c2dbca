/*
 * Plays whole runs of the game against a local HTTP server and a temporary data folder, and checks
 * what the cross-promotion handlers download, cache, show and open. A test publishes a descriptor,
 * starts a run, adds a handler with its widgets, lets the requests settle, and then looks at the
 * files, the widgets, the log and the store pages opened. The folder and the server outlive a run
 * while the world does not, so a second run in a test meets the cache of the first. Pointers and
 * references into a world are therefore good only until the next run starts.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/WebRequests.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/crosspromo/GameLink2Handler.h"
#include "services/crosspromo/GameLink3Handler.h"
#include "services/crosspromo/IconLinkHandler.h"
#include "services/crosspromo/ItemLoader.h"
#include "services/crosspromo/MoreAppsHandler.h"
#include "services/crosspromo/MoreAppsScrollController.h"
#include "services/crosspromo/NativeAdsHandler.h"
#include "services/crosspromo/SelfCrossPromotionHandler.h"
#include "services/telemetry/AnalyticsServices.h"
#include "services/telemetry/firebasecall.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace trailbus {
namespace {

namespace fs = std::filesystem;
using engine::testing::LocalHttpServer;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr const char* kOwnId = "com.maker.trailbus";
constexpr const char* kStore = "https://store.example";

std::string StorePage(const std::string& id) {
    return std::string(kStore) + "/store/apps/details?id=" + id;
}

// A missing file reads as an empty string rather than as an error, so a comparison with the
// expected text still fails. Binary mode keeps the icon bytes exact on every platform.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before a handler is created to read them.
void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The start of a PNG file (signature and a 1x1 header) followed by a tag that tells icons apart.
std::string FakePng(std::string_view tag) {
    // The length has to be given because the header contains zero bytes; without it the string
    // would end at the first one. It adds up as 8 bytes of signature, 4 of chunk length, 4 of
    // chunk type and 13 of header data, 29 in all.
    const std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 29);
    return header + std::string(tag);
}

// The maker's server: descriptors under /<name>.json and an icon per app id under /icons/.
class PromoServer {
public:
    // Serves a descriptor listing `ids` (each with an icon) at /<name>.json, returning its text.
    std::string Publish(const std::string& name, int version, const std::vector<std::string>& ids,
                        const std::string& iconTag = "v1") {
        // The icon routes are set along with the descriptor. A test that wants an icon to fail
        // must therefore remove or replace its route after publishing, and publishing again brings
        // the route back.
        std::string apps;
        for (const std::string& id : ids) {
            if (!apps.empty()) apps += ",";
            apps += fmt::format(R"({{"AppTitle": "Title {0}", "IconUrl": "{1}", "Id": "{0}"}})", id,
                                http.Url("/icons/" + id + ".png"));
            http.Set("/icons/" + id + ".png", {LocalHttpServer::Ok(Icon(id, iconTag))});
        }
        const std::string text = fmt::format(R"({{"Version": {}, "AppsList-Android": [{}]}})", version, apps);
        http.Set("/" + name + ".json", {LocalHttpServer::Ok(text)});
        return text;
    }
    // The bytes carry both the app id and the tag, so a cached file shows whose icon it is and
    // from which publication it came.
    static std::string Icon(const std::string& id, const std::string& tag = "v1") {
        return FakePng(id + tag);
    }

    std::string Url(const std::string& name) const { return http.Url("/" + name + ".json"); }
    int Requests(const std::string& name) const { return http.RequestCount("/" + name + ".json"); }
    // Icons are served and counted per app id, whichever descriptor named them, and the count adds
    // up over the runs of a test.
    int IconRequests(const std::string& id) const { return http.RequestCount("/icons/" + id + ".png"); }

    // Open to the tests, which use it to replace or remove single routes once a descriptor has
    // been published.
    LocalHttpServer http;
};

// A promo as a scene sets one up: the icon (which is also the store button) and a close button,
// both shown until a handler decides otherwise.
struct PromoWidgets {
    // These point into the current world and dangle once NewRun has destroyed it. Adding a handler
    // again with AddSingleApp fills them anew.
    engine::Image* image = nullptr;
    engine::Button* play = nullptr;
    engine::GameObject* close = nullptr;
};

// One run of the game after another, on the same data folder.
class CrossPromoTest : public ::testing::Test {
protected:
    // The old world is torn down before the new one is built, so that two runs never overlap. The
    // data path has to be set again each time because the device belongs to the world.
    void NewRun() {
        run.reset();
        run = std::make_unique<engine::testing::TestWorld>();
        world().device().persistentDataPath = data.Path();
    }

    engine::World& world() { return run->world; }

    // The handlers are done once no request has been waiting for a while.
    void Settle() { run->FramesUntilWebIdle(); }

    // The sprite name "placeholder" is a marker: as long as a test still finds it, no promotion
    // has been put on show.
    PromoWidgets Widgets(const std::string& name) {
        engine::GameObject& icon = world().CreateObject(name + "PromoImage");
        PromoWidgets widgets;
        widgets.image = &icon.AddComponent<engine::Image>();
        widgets.image->sprite = "placeholder";
        widgets.play = &icon.AddComponent<engine::Button>();
        widgets.close = &world().CreateObject(name + "CloseButton");
        widgets.close->AddComponent<engine::Button>();
        return widgets;
    }

    // The handler already exists when its fields are filled in, so this has to happen before the
    // run advances a frame. Logging is switched on because several tests look for the handler's
    // log lines.
    template <class Handler>
    Handler& Configure(Handler& handler, const std::string& descriptor) {
        handler.logOn = true;
        handler.configFileUrl = server.Url(descriptor);
        handler.storeAddress = kStore;
        handler.packageId = kOwnId;
        return handler;
    }

    // The descriptor's name is also the name of the handler's object, which lets a test look the
    // handler up again with Find. The widgets passed in are overwritten, not reused.
    template <class Handler>
    Handler& AddSingleApp(const std::string& descriptor, PromoWidgets& widgets) {
        widgets = Widgets(descriptor);
        auto& handler = Configure(world().CreateObject(descriptor).AddComponent<Handler>(), descriptor);
        handler.PromoImage = widgets.image;
        handler.PlayBtn = widgets.play;
        handler.closeButton = widgets.close;
        return handler;
    }

    // The more-apps page with a scene list of `sceneApps`, and the button that opens the page.
    MoreAppsScrollController& AddMoreApps(const std::string& descriptor,
                                          const std::vector<std::string>& sceneApps,
                                          engine::GameObject*& pageButton) {
        // List, loader and handler sit on the same object. The loader is added only if there are
        // scene apps, so an empty list stands for a page without one. Scene items are titled
        // "Scene <id>" and published ones "Title <id>", which tells a test where a listed item
        // came from.
        engine::GameObject& page = world().CreateObject(descriptor);
        engine::GameObject& content = world().CreateObject("Content", &page);
        auto& list = page.AddComponent<MoreAppsScrollController>();
        list.content = &content.AddComponent<engine::RectTransform>();
        if (!sceneApps.empty()) {
            auto& loader = page.AddComponent<ItemLoader>();
            for (const std::string& id : sceneApps)
                loader.AndroidApps.push_back({engine::Sprite::Named("scene_icon"), "Scene " + id, id});
        }
        pageButton = &world().CreateObject("MoreAppsButton");
        Configure(page.AddComponent<MoreAppsHandler>(), descriptor)._moreAppsBtn = pageButton;
        return list;
    }

    // The names of the list's items, in order, as the player reads them.
    static std::vector<std::string> Listed(const MoreAppsScrollController& list) {
        // Destroyed items are passed over because they can still be among the children when the
        // list has just been rebuilt. Each remaining item must have a text below it, or this
        // dereferences null.
        std::vector<std::string> names;
        for (engine::GameObject* item : list.content->gameObject().children()) {
            if (item->IsDestroyed()) continue;
            names.push_back(item->GetComponentInChildren<engine::Text>()->text);
        }
        return names;
    }

    // Compares whole lines, so the expected text needs the handler's prefix too, as in "NativeAds:
    // Descriptor downloaded".
    bool Logged(const std::string& line) const {
        return std::find(run->lines.begin(), run->lines.end(), line) != run->lines.end();
    }

    // The position of the app on show, read from the icon's file name ("NativeAds_<i>.png").
    static int ShownPosition(const PromoWidgets& widgets, const std::string& prefix) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; without the prefix, or with no file on show, the result is -1. For
        // "NativeAds_1.png" the remainder is "1.png", and stoi stops at the dot and gives 1.
        const std::string name = widgets.image->spriteFile.filename().string();
        if (name.rfind(prefix, 0) != 0) return -1;
        return std::stoi(name.substr(prefix.size()));
    }

    // Clicks the store button and returns the pages it opened.
    std::vector<std::string> ClickStore(engine::Button& button) {
        // Only pages opened by this press are returned. A button with a listener left over from an
        // earlier pick would open two, so an expectation of exactly one page also catches doubled
        // listeners.
        const size_t before = world().device().openedUrls().size();
        button.Press();
        const auto& opened = world().device().openedUrls();
        return {opened.begin() + static_cast<std::ptrdiff_t>(before), opened.end()};
    }

    // Members are destroyed in reverse order, so the world with its handlers goes first, then the
    // server, then the folder. A handler thus never outlives the server it asks or the folder it
    // writes to.
    engine::testing::TempFolder data;
    PromoServer server;
    std::unique_ptr<engine::testing::TestWorld> run;
};

TEST_F(CrossPromoTest, FirstStartDownloadsTheDescriptorAndIconsThenShowsAnOtherApp) {
    const std::string text = server.Publish("native", 1, {"com.maker.coach", "com.maker.tractor"});
    NewRun();
    PromoWidgets promo;
    AddSingleApp<NativeAdsHandler>("native", promo);
    Settle();

    EXPECT_EQ(ReadFile(data.Path() / "Kastrel_NativeAds.json"), text);
    EXPECT_EQ(ReadFile(data.Path() / "NativeAds_0.png"), PromoServer::Icon("com.maker.coach"));
    EXPECT_EQ(ReadFile(data.Path() / "NativeAds_1.png"), PromoServer::Icon("com.maker.tractor"));
    EXPECT_EQ(server.Requests("native"), 1);

    // Either app may be picked, so the test reads the position from the icon and derives the
    // expected store page from it: position 0 is the coach, 1 the tractor. This checks that icon
    // and button belong to the same app.
    const int shown = ShownPosition(promo, "NativeAds_");
    ASSERT_TRUE(shown == 0 || shown == 1) << promo.image->spriteFile;
    EXPECT_TRUE(promo.image->gameObject().ActiveSelf());
    EXPECT_TRUE(promo.close->ActiveSelf());
    const std::string id = shown == 0 ? "com.maker.coach" : "com.maker.tractor";
    EXPECT_THAT(ClickStore(*promo.play), ElementsAre(StorePage(id)));

    EXPECT_TRUE(Logged("NativeAds: data path: " + (data.Path() / "Kastrel_NativeAds.json").string()));
    EXPECT_TRUE(Logged("NativeAds: Descriptor downloaded"));
    EXPECT_TRUE(Logged("NativeAds: First time file load"));
}

TEST_F(CrossPromoTest, LaterStartShowsTheCacheAtOnceThenChecksTheServerOncePerRun) {
    server.Publish("native", 1, {"com.maker.coach"});
    NewRun();
    PromoWidgets promo;
    AddSingleApp<NativeAdsHandler>("native", promo);
    Settle();

    NewRun();
    AddSingleApp<NativeAdsHandler>("native", promo);
    run->Frames(1);  // an answer from the server could be handed over in the next frame at the earliest
    EXPECT_EQ(promo.image->spriteFile, data.Path() / "NativeAds_0.png") << "shown from the cache at once";
    EXPECT_THAT(ClickStore(*promo.play), ElementsAre(StorePage("com.maker.coach")));
    Settle();
    // Two runs, one request each: a cache already on show does not spare the check for a newer
    // list.
    EXPECT_EQ(server.Requests("native"), 2);

    // The menu is built again in the same run: the cache is shown, the server not asked again.
    world().Destroy(*world().Find("native"));
    run->Frames(1);
    AddSingleApp<NativeAdsHandler>("native", promo);
    Settle();
    EXPECT_EQ(server.Requests("native"), 2);
    EXPECT_EQ(promo.image->spriteFile, data.Path() / "NativeAds_0.png");

    NewRun();
    AddSingleApp<NativeAdsHandler>("native", promo);
    Settle();
    EXPECT_EQ(server.Requests("native"), 3) << "the next run checks again";
    EXPECT_EQ(server.IconRequests("com.maker.coach"), 1) << "the icon came from the cache every time";
}

TEST_F(CrossPromoTest, DownloadThatIsNotNewerChangesNothing) {
    // The publish step runs between the first run, which fills the cache with version 2, and the
    // second, which has to keep it. Versions 2 and 1 are not higher than 2; version 3 would be,
    // but its list is the number 5, so it fails to parse.
    struct Case {
        std::string name;
        std::function<void()> publish;
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {"same version, other apps",
         [&] { server.Publish("native", 2, {"com.maker.bulldozer"}); },
         {"NativeAds: Downloaded version is not new."}},
        {"lower version",
         [&] { server.Publish("native", 1, {"com.maker.bulldozer"}); },
         {"NativeAds: Downloaded version is not new."}},
        {"not a descriptor",
         [&] {
             server.http.Set("/native.json",
                             {LocalHttpServer::Ok(R"({"Version": 3, "AppsList-Android": 5})")});
         },
         {"NativeAds: Json parse error", "NativeAds: Error parsing downloaded descriptor file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture. Emptying the folder makes each case begin with a first
        // start, and the folder itself must be recreated because remove_all deletes it too.
        fs::remove_all(data.Path());
        fs::create_directory(data.Path());
        const std::string cached = server.Publish("native", 2, {"com.maker.coach", "com.maker.tractor"});
        NewRun();
        PromoWidgets promo;
        AddSingleApp<NativeAdsHandler>("native", promo);
        Settle();

        c.publish();
        NewRun();
        // The errors are announced in every case although only the last one lists them, so the
        // real check is the loop over c.logged below. The announced text is a part of the line,
        // without the handler's prefix.
        run->ExpectError("Json parse error");
        run->ExpectError("Error parsing downloaded descriptor file");
        AddSingleApp<NativeAdsHandler>("native", promo);
        Settle();
        for (const std::string& line : c.logged) EXPECT_TRUE(Logged(line)) << line;
        EXPECT_EQ(ReadFile(data.Path() / "Kastrel_NativeAds.json"), cached);
        EXPECT_EQ(ReadFile(data.Path() / "NativeAds_0.png"), PromoServer::Icon("com.maker.coach"));
        EXPECT_EQ(ReadFile(data.Path() / "NativeAds_1.png"), PromoServer::Icon("com.maker.tractor"));
        // The icons of a rejected list are not even requested, so the version has to be compared
        // before icons are fetched.
        EXPECT_EQ(server.IconRequests("com.maker.bulldozer"), 0);
        EXPECT_THAT(ClickStore(*promo.play), ::testing::AnyOf(ElementsAre(StorePage("com.maker.coach")),
                                                              ElementsAre(StorePage("com.maker.tractor"))));
    }
}

TEST_F(CrossPromoTest, HigherVersionWithFewerAppsDeletesTheSurplusIconsAndDownloadsTheRest) {
    // Three apps give the icons 0 to 2. The next version lists two, which makes icon 2 the surplus
    // one.
    server.Publish("native", 1, {"com.maker.coach", "com.maker.tractor", "com.maker.crane"});
    NewRun();
    PromoWidgets promo;
    AddSingleApp<NativeAdsHandler>("native", promo);
    Settle();
    ASSERT_TRUE(fs::exists(data.Path() / "NativeAds_2.png"));

    // Published since the last run: the check made after showing the cache finds it. (Publishing
    // after the run's first frame would race the check already on its way.)
    const std::string text = server.Publish("native", 2, {"com.maker.tractor", "com.maker.digger"}, "v2");
    NewRun();
    AddSingleApp<NativeAdsHandler>("native", promo);
    Settle();

    EXPECT_EQ(ReadFile(data.Path() / "Kastrel_NativeAds.json"), text);
    // Icons are filed by position, not by app: the tractor moves from 1 to 0 and the digger takes
    // 1. A file left from the old list would show the wrong app, and the "v2" bytes prove that
    // both were replaced.
    EXPECT_EQ(ReadFile(data.Path() / "NativeAds_0.png"), PromoServer::Icon("com.maker.tractor", "v2"));
    EXPECT_EQ(ReadFile(data.Path() / "NativeAds_1.png"), PromoServer::Icon("com.maker.digger", "v2"));
    EXPECT_FALSE(fs::exists(data.Path() / "NativeAds_2.png"));
    EXPECT_EQ(server.IconRequests("com.maker.tractor"), 2) << "downloaded again although one was cached";

    const int shown = ShownPosition(promo, "NativeAds_");
    ASSERT_TRUE(shown == 0 || shown == 1);
    // Two display steps ran in this run; the button opens only the app now on show.
    EXPECT_EQ(promo.play->onClick.ListenerCount(), 1u);
    EXPECT_THAT(ClickStore(*promo.play),
                ElementsAre(StorePage(shown == 0 ? "com.maker.tractor" : "com.maker.digger")));
}

TEST_F(CrossPromoTest, NewIconThatFailsLeavesNoOldIconInItsPlace) {
    server.Publish("native", 1, {"com.maker.coach", "com.maker.tractor"});
    NewRun();
    PromoWidgets promo;
    AddSingleApp<NativeAdsHandler>("native", promo);
    Settle();

    server.Publish("native", 2, {"com.maker.digger", "com.maker.tractor"}, "v2");
    // The digger takes over position 0 from the coach, whose icon is still cached under that name.
    // Its own download now fails, so a leftover file would pair the coach's picture with the
    // digger's store page.
    server.http.Remove("/icons/com.maker.digger.png");
    NewRun();
    run->ExpectError("NativeAds: WWW error: ");
    run->ExpectError("NativeAds: Failded to load image");
    AddSingleApp<NativeAdsHandler>("native", promo);
    Settle();
    EXPECT_FALSE(fs::exists(data.Path() / "NativeAds_0.png"))
        << "the coach's icon must not stand in for the digger";
    // One failed icon does not stop the ones after it.
    EXPECT_EQ(ReadFile(data.Path() / "NativeAds_1.png"), PromoServer::Icon("com.maker.tractor", "v2"));
}

TEST_F(CrossPromoTest, EachHandlerCachesUnderItsOwnNames) {
    server.Publish("list", 1, {"com.maker.coach"});
    NewRun();
    PromoWidgets native, icon, link2, link3, self;
    AddSingleApp<NativeAdsHandler>("list", native);
    AddSingleApp<IconLinkHandler>("list", icon);
    AddSingleApp<GameLink2Handler>("list", link2);
    AddSingleApp<GameLink3Handler>("list", link3);
    // This handler is wired by hand because its close field is called closeBtn, not closeButton as
    // AddSingleApp expects.
    self = Widgets("self");
    auto& selfPromo =
        Configure(world().CreateObject("self").AddComponent<SelfCrossPromotionHandler>(), "list");
    selfPromo.PromoImage = self.image;
    selfPromo.PlayBtn = self.play;
    selfPromo.closeBtn = self.close;
    engine::GameObject* pageButton = nullptr;
    AddMoreApps("list", {}, pageButton);
    run->Seconds(1.5);  // the full-screen promotion starts a second late
    Settle();

    // Twelve files: a descriptor and an icon for each of the six handlers, with no further file
    // left behind. The exact spelling matters, since a cache saved under one name is not found
    // under another.
    EXPECT_THAT(data.Names(),
                UnorderedElementsAre("Kastrel_NativeAds.json", "NativeAds_0.png", "icon_Ads.json",
                                     "IconAds_0.png", "GameLink2_NativeAds.json", "Gamelink2NativeAds_0.png",
                                     "GameLink3_NativeAds.json", "Gamelink3NativeAds_0.png",
                                     "Kastrel_SelfCrossPromo.json", "SelfCrossPromo_0.png",
                                     "Kastrel_MoreApps.json", "MoreAppIcon_0.png"));
    EXPECT_EQ(server.Requests("list"), 6) << "each handler class checks once";
    // The full-screen promotion is left out of this loop because it only prepares a pick at this
    // point; isLoaded reports that below.
    for (const PromoWidgets* shown : {&native, &icon, &link2, &link3})
        EXPECT_EQ(shown->image->spriteFile.parent_path(), data.Path());
    EXPECT_TRUE(selfPromo.isLoaded);
    EXPECT_TRUE(pageButton->ActiveSelf());
    EXPECT_TRUE(Logged("SelfCrossPromo: First time file load"));
    EXPECT_TRUE(Logged("MoreAppsPage: First time file load"));
}

TEST_F(CrossPromoTest, DescriptorOfOnlyThisAppHidesEveryPromoAndEmptiesTheList) {
    // This app is listed twice, so moving on from one own entry to the next still finds nothing to
    // promote.
    server.Publish("own", 1, {kOwnId, kOwnId});
    NewRun();
    PromoWidgets native, icon, link2, link3, self;
    AddSingleApp<NativeAdsHandler>("own", native);
    AddSingleApp<IconLinkHandler>("own", icon);
    AddSingleApp<GameLink2Handler>("own", link2);
    AddSingleApp<GameLink3Handler>("own", link3);
    self = Widgets("self");
    auto& selfPromo =
        Configure(world().CreateObject("self").AddComponent<SelfCrossPromotionHandler>(), "own");
    selfPromo.PromoImage = self.image;
    selfPromo.PlayBtn = self.play;
    selfPromo.closeBtn = self.close;
    engine::GameObject* pageButton = nullptr;
    MoreAppsScrollController& list = AddMoreApps("own", {"com.maker.coach", kOwnId}, pageButton);
    // One frame is enough for the scene's list to appear, before an answer from the server is
    // used. The list emptied further down is therefore the work of the downloaded descriptor.
    run->Frames(1);
    EXPECT_THAT(Listed(list), ElementsAre("Scene com.maker.coach")) << "the scene's list, without this app";
    EXPECT_TRUE(pageButton->ActiveSelf());
    run->Seconds(1.5);
    Settle();

    // Finding no app to promote is a decision to hide, unlike a failed download, which leaves the
    // widgets as the scene set them.
    for (const PromoWidgets* promo : {&native, &icon, &link2, &link3, &self}) {
        EXPECT_FALSE(promo->image->gameObject().ActiveSelf()) << promo->image->gameObject().name;
        EXPECT_FALSE(promo->close->ActiveSelf()) << promo->close->name;
        EXPECT_EQ(promo->image->sprite, "placeholder");
    }
    EXPECT_FALSE(selfPromo.isLoaded);
    EXPECT_THAT(Listed(list), IsEmpty());
    EXPECT_EQ(list.itemCount, 0);
    EXPECT_FALSE(pageButton->ActiveSelf());
    EXPECT_EQ(world().Find("own")->GetComponent<ItemLoader>(), nullptr)
        << "the scene's list is gone once read";
}

TEST_F(CrossPromoTest, AppWhoseIconFailsIsLeftOutOfTheList) {
    // Four apps, one of which may be listed: the tractor's icon is missing, the crane's is too
    // large and the last entry is this app. The crane's file is kMaxIconBytes plus the 29 header
    // bytes, so it is 29 over the limit.
    server.Publish("more", 1, {"com.maker.coach", "com.maker.tractor", "com.maker.crane", kOwnId});
    server.http.Remove("/icons/com.maker.tractor.png");
    server.http.Set("/icons/com.maker.crane.png",
                    {LocalHttpServer::Ok(FakePng(std::string(CrossPromoHandler::kMaxIconBytes, 'x')))});
    NewRun();
    run->ExpectError("MoreAppsPage: WWW error: ");
    run->ExpectError("MoreAppsPage: Failded to load image");
    engine::GameObject* pageButton = nullptr;
    MoreAppsScrollController& list = AddMoreApps("more", {}, pageButton);
    Settle();

    EXPECT_THAT(Listed(list), ElementsAre("Title com.maker.coach"));
    EXPECT_TRUE(pageButton->ActiveSelf());
    EXPECT_FALSE(fs::exists(data.Path() / "MoreAppIcon_1.png"));
    EXPECT_FALSE(fs::exists(data.Path() / "MoreAppIcon_2.png")) << "an icon over the size limit is not kept";
    // One for the tractor and one for the crane; this app's own entry adds none.
    EXPECT_EQ(std::count(run->errors.begin(), run->errors.end(), "MoreAppsPage: Failded to load image"), 2);
    auto* card = list.content->gameObject().GetChild(0)->GetComponentInChildren<engine::Button>();
    EXPECT_THAT(ClickStore(*card), ElementsAre(StorePage("com.maker.coach")));

    // The next run tries the missing icons again.
    server.Publish("more", 1, {"com.maker.coach", "com.maker.tractor", "com.maker.crane", kOwnId});
    NewRun();
    MoreAppsScrollController& again = AddMoreApps("more", {}, pageButton);
    Settle();
    EXPECT_THAT(Listed(again),
                ElementsAre("Title com.maker.coach", "Title com.maker.tractor", "Title com.maker.crane"));
}

TEST_F(CrossPromoTest, NoNetworkAtFirstStartPicksNothing) {
    NewRun();
    run->ExpectError("NativeAds: WWW error: ");
    run->ExpectError("MoreAppsPage: WWW error: ");
    PromoWidgets promo;
    auto& native = AddSingleApp<NativeAdsHandler>("native", promo);
    // Replaces the address that Configure has set, before the first frame runs. Nothing listens on
    // that port, so the connection itself fails instead of the server answering with an error.
    native.configFileUrl = fmt::format("http://127.0.0.1:{}/native.json", engine::testing::ClosedLocalPort());
    engine::GameObject* pageButton = nullptr;
    MoreAppsScrollController& list = AddMoreApps("more", {"com.maker.coach"}, pageButton);
    world().Find("more")->GetComponent<MoreAppsHandler>()->configFileUrl = native.configFileUrl;
    Settle();

    EXPECT_TRUE(promo.image->gameObject().ActiveSelf()) << "left as the scene set it";
    EXPECT_TRUE(promo.close->ActiveSelf());
    EXPECT_EQ(promo.image->sprite, "placeholder");
    EXPECT_TRUE(promo.image->spriteFile.empty());
    EXPECT_EQ(promo.play->onClick.ListenerCount(), 0u);
    // Without a descriptor the scene's own list stays up, and so does the button that opens the
    // page.
    EXPECT_THAT(Listed(list), ElementsAre("Scene com.maker.coach"));
    EXPECT_TRUE(pageButton->ActiveSelf());
    // A failed download must leave no file, or the next start would take it for a cached
    // descriptor.
    EXPECT_THAT(data.Names(), IsEmpty());
}

TEST_F(CrossPromoTest, WithoutADataFolderThePromotionStaysOff) {
    server.Publish("native", 1, {"com.maker.coach"});
    NewRun();
    // Has to come after NewRun, which sets the path, and before the handler is added.
    world().device().persistentDataPath.clear();
    PromoWidgets promo;
    AddSingleApp<NativeAdsHandler>("native", promo);
    Settle();
    EXPECT_EQ(server.Requests("native"), 0);
    EXPECT_TRUE(Logged("NativeAds: no data folder to keep the promoted apps in; the promotion stays off"));
    EXPECT_EQ(promo.image->sprite, "placeholder");
}

TEST_F(CrossPromoTest, DamagedCacheIsReplacedByTheNextDownload) {
    // The cached text claims version 9 but is cut short, while the server offers version 1. If
    // that 9 still counted, the download would be turned away as not newer and the damage would
    // stay for good.
    WriteFile(data.Path() / "Kastrel_NativeAds.json", R"({"Version": 9, "AppsList-Android": [)");
    // An icon already lies under the name the new list needs. It has to be downloaded over, not
    // taken as cached.
    WriteFile(data.Path() / "NativeAds_0.png", FakePng("an old list's icon"));
    const std::string text = server.Publish("native", 1, {"com.maker.coach"});
    NewRun();
    run->ExpectError("NativeAds: desciptor is NULL");
    PromoWidgets promo;
    AddSingleApp<NativeAdsHandler>("native", promo);
    Settle();

    EXPECT_EQ(ReadFile(data.Path() / "Kastrel_NativeAds.json"), text);
    EXPECT_EQ(ReadFile(data.Path() / "NativeAds_0.png"), PromoServer::Icon("com.maker.coach"));
    EXPECT_EQ(promo.image->spriteFile, data.Path() / "NativeAds_0.png");
}

// The full-screen promotion, with the analytics hub that reports its store clicks.
class SelfCrossPromotionTest : public CrossPromoTest {
protected:
    // Can be called again within a test: the folder is kept, so the next run starts from the
    // cache, while the handler returned earlier is gone with its world. The 1.5 seconds cover the
    // promotion's start, which comes a second late.
    SelfCrossPromotionHandler& Start() {
        NewRun();
        world().CreateObject("AnalyticsServices").AddComponent<AnalyticsServices>();
        world().CreateObject("firebasecall").AddComponent<firebasecall>();
        promo = Widgets("self");
        // Hidden from the outset, so if a test finds them visible, ShowPromo made them so.
        promo.image->gameObject().SetActive(false);
        promo.close->SetActive(false);
        auto& handler =
            Configure(world().CreateObject("self").AddComponent<SelfCrossPromotionHandler>(), "self");
        handler.PromoImage = promo.image;
        handler.PlayBtn = promo.play;
        handler.closeBtn = promo.close;
        run->Seconds(1.5);
        Settle();
        return handler;
    }

    std::vector<std::string> FirebaseEvents() const {
        // Each event becomes its name, a blank and its parameters as compact JSON. This reads the
        // hub's shared instance, so Start must have run first.
        std::vector<std::string> events;
        for (const EventRecord& record : AnalyticsServices::Instance->eventLog().records())
            if (record.service == "firebase") events.push_back(record.event + " " + record.params.dump());
        return events;
    }

    PromoWidgets promo;
};

TEST_F(SelfCrossPromotionTest, ShowPromoStopsTheGameAndClosingPreparesTheNextPick) {
    server.Publish("self", 1, {"com.maker.coach"});
    SelfCrossPromotionHandler& handler = Start();
    EXPECT_TRUE(handler.isLoaded);
    EXPECT_FALSE(promo.image->gameObject().ActiveSelf()) << "prepared, not shown";

    handler.ShowPromo();
    // A single frame is too short for the promotion to appear; the 0.1 seconds that follow are
    // enough.
    run->Frames(1);
    EXPECT_FALSE(promo.image->gameObject().ActiveSelf()) << "shown a moment later";
    run->Seconds(0.1);
    EXPECT_TRUE(promo.image->gameObject().ActiveSelf());
    EXPECT_TRUE(promo.close->ActiveSelf());
    EXPECT_EQ(promo.image->spriteFile, data.Path() / "SelfCrossPromo_0.png");
    EXPECT_EQ(world().time().timeScale(), 0.0f);

    EXPECT_THAT(ClickStore(*promo.play), ElementsAre(StorePage("com.maker.coach")));
    EXPECT_THAT(FirebaseEvents(), Contains(R"(Cross_Promotion {"Interstitial":"com.maker.coach"})"));

    // Closing undoes what showing did: the clock goes from 0 back to 1 and both widgets are
    // hidden.
    promo.close->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(world().time().timeScale(), 1.0f);
    EXPECT_FALSE(promo.image->gameObject().ActiveSelf());
    EXPECT_FALSE(promo.close->ActiveSelf());
    EXPECT_TRUE(Logged("CloseButtonClick"));
    Settle();
    EXPECT_TRUE(handler.isLoaded) << "the next pick is ready";
    // The next pick is made from the cache, without asking the server a second time in this run.
    EXPECT_EQ(server.Requests("self"), 1);

    // Shown again: one close listener, one store page, however often it was shown.
    handler.ShowPromo();
    run->Seconds(0.1);
    EXPECT_EQ(promo.close->GetComponent<engine::Button>()->onClick.ListenerCount(), 1u);
    EXPECT_THAT(ClickStore(*promo.play), ElementsAre(StorePage("com.maker.coach")));
}

TEST_F(SelfCrossPromotionTest, PromoOverAStoppedGameLeavesTheClockAlone) {
    server.Publish("self", 1, {"com.maker.coach"});
    SelfCrossPromotionHandler& handler = Start();
    // Something else has stopped the game already. The promotion must still appear, so its short
    // delay cannot depend on the scaled clock, and the handler has to know whether it was the one
    // that stopped the game.
    world().time().SetTimeScale(0.0f);
    handler.ShowPromo();
    run->Seconds(0.1);
    EXPECT_TRUE(promo.image->gameObject().ActiveSelf());
    promo.close->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(world().time().timeScale(), 0.0f) << "closing does not start a game it did not stop";
}

TEST_F(SelfCrossPromotionTest, NothingIsShownWithoutAPromotionReady) {
    server.Publish("self", 1, {kOwnId});
    SelfCrossPromotionHandler& handler = Start();
    EXPECT_FALSE(handler.isLoaded);
    // With no pick ready the call has no effect: it neither shows the widgets nor stops the clock.
    handler.ShowPromo();
    run->Seconds(0.1);
    EXPECT_FALSE(promo.image->gameObject().ActiveSelf()) << "this app is never promoted";
    EXPECT_EQ(world().time().timeScale(), 1.0f);

    // Ready, but its icon went missing: a promotion that could not be closed is not shown.
    server.Publish("self", 2, {"com.maker.coach"});
    SelfCrossPromotionHandler& next = Start();
    ASSERT_TRUE(next.isLoaded);
    // The file disappears after the pick was reported ready, so isLoaded alone is not enough and
    // ShowPromo has to cope with a missing icon at the moment of showing.
    fs::remove(data.Path() / "SelfCrossPromo_0.png");
    next.ShowPromo();
    run->Seconds(0.1);
    EXPECT_FALSE(promo.image->gameObject().ActiveSelf());
    EXPECT_FALSE(promo.close->ActiveSelf());
    // Stopping the clock here would freeze the game with no close button on screen to start it
    // again.
    EXPECT_EQ(world().time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace trailbus
