#pragma once

#include <string>

namespace trailbus {

// The web addresses the main menu opens, each an https address.
struct WebLinks {
    std::string privacyPolicy;  // the maker's privacy policy, ".../privacy-policy/"
    std::string developerPage;  // the maker's page in the store, ".../store/apps/dev?id=<developer>"
    std::string storePage;      // this game's store page, ".../store/apps/details?id=<package>"
};

}  // namespace trailbus
