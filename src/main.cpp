/*
 * Turns the command line into options and runs the application with them, whose result becomes the
 * exit code. Bad arguments exit with 2 and help with 0, both before the application is
 * constructed.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Application.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = app::ParseAppOptions(arguments);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 2;
    }
    auto options = std::get<app::AppOptions>(std::move(parsed));
    if (options.help) {
        std::fputs(app::AppHelpText(argv[0]).c_str(), stdout);
        return 0;
    }
    if (options.headless) {
        // SDL draws offscreen and plays to nowhere; set before any SDL subsystem starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The last argument 0 keeps a value already in the environment, so a caller can still
        // choose another driver.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    app::Application application(std::move(options));
    return application.Run();
}
