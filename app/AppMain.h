#pragma once

#include "app/GameApp.h"

#include <ostream>
#include <string>
#include <vector>

namespace app {

// The whole program: reads the command line, starts the game and either plays a scenario script or
// runs headless for a number of frames. Returns the exit status: 0 done (or every expect held), 1 an
// expect failed, 2 a bad option, a script error or bad content in a headless run, 3 a script that
// ran but checked nothing. Without `registerScenes` the game's own scenes are built from the content
// folder.
int RunTrailbus(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const SceneRegistration& registerScenes = {});

}  // namespace app
