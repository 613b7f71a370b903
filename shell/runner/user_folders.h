// Where a start from the desktop menu works, as each system names it: the user's documents
// folder, and the sample bank installed with the programs. One implementation per system.
#pragma once

#include <string>

namespace shell {

// The documents folder, or why there is none.
struct FolderAnswer {
  std::string path;     // the folder, absolute, with no final separator; empty on failure
  std::string failure;  // when there is no path: why, in French (code page 850)
};

// The user's documents folder as the desktop names it.
FolderAnswer documents_folder();

// The path of the sample bank installed beside the programs (it may be missing).
std::string installed_sample_bank();

}  // namespace shell
