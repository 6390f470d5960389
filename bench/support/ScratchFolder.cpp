/*
 * Creates a uniquely named temporary folder and deletes its whole tree on destruction.
 */
#include "ScratchFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace bench {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quadrelle-bench-XXXXXX").string();
    // mkdtemp writes the real name over the X's in pattern itself.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
    _path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // With an error code a failed removal is not thrown from the destructor.
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace bench
