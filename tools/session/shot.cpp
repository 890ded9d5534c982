#include "shot.h"

namespace kk::session {

int writeShot(const shell::Program&, const std::string&, int, int, std::string& error) {
    error = "kostkarka-session: screenshots are not built yet";
    return 2;
}

} // namespace kk::session
