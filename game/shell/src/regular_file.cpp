/*
 * Looks up the path's type with stat; a failed lookup counts as not regular.
 */
#include "regular_file.h"

#include <sys/stat.h>

namespace kk::shell {

bool isRegularFile(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace kk::shell
