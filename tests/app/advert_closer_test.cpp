#include "app/AdvertCloser.h"
#include "engine/core/World.h"
#include "services/AdsFixture.h"
#include "services/ads/network/AdvertCard.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// An advert runs 5 s on the card. The demo lets each kind play to its end, then closes it with the
// close button, so a rewarded advert pays before it goes.
TEST(AdvertCloser, ClosesEachAdvertOnceItHasPlayedToItsEnd) {
    for (const trailbus::AdKind kind :
         {trailbus::AdKind::Rewarded, trailbus::AdKind::Interstitial, trailbus::AdKind::AppOpen}) {
        trailbus::testing::AdsFixture ads;
        ads.w.world.CreateObject("Demo").AddComponent<AdvertCloser>();
        int watched = 0;
        int closed = 0;
        ads.w.Frames(1);
        ASSERT_TRUE(ads.card().Show({"AppLovin MAX", kind, [&] { ++watched; }, [&] { ++closed; }}));
        ads.w.Seconds(4.9);
        EXPECT_TRUE(ads.card().Showing()) << "the advert is still playing";
        ads.w.Seconds(0.2 + AdvertCloser::kReadingSeconds);
        EXPECT_FALSE(ads.card().Showing());
        EXPECT_EQ(watched, 1);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(ads.w.world.suspended()) << "the game goes on";
    }
}

}  // namespace
}  // namespace app
