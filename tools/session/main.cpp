/*
 * Runs a session and, when a picture path was given, writes a picture of the program's final
 * state. sessionMain calls the function passed here after the last tick, while the program still
 * exists.
 */
#include "session.h"
#include "shot.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string out, err;
    const int code = kk::session::sessionMain(
        args, out, err,
        [](const kk::shell::Program& program, const kk::session::SessionOptions& options,
           std::string& error) {
            if (options.shotPath.empty())
                return 0;
            const auto shot = kk::session::writeShot(program, options.shotPath, options.shotWidth,
                                                     options.shotHeight);
            if (shot)
                return 0;
            // This code becomes the exit code, but the session's JSON is still printed.
            error += shot.error() + "\n";
            return 2;
        });
    std::cout << out;
    std::cerr << err;
    return code;
}
