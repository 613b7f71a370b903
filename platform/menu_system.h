// The system's side of a start from the desktop menu: the user's documents folder, the sample
// bank installed with the programs, and the folder and file steps. One implementation per system.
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

// `folder` joined with `name`, with the system's separator.
std::string path_in(const std::string& folder, const std::string& name);

// Makes `path` and the folders above it that are missing; true when it is a folder then. On
// POSIX systems each is walked as open_folder() walks a name (safe_open.h: every link on the
// way trusted, another user's folder in a shared sticky folder refused) and made mode 0700;
// on failure `code` is its code there (kAccessDenied for a refusal), 0 on Windows.
bool make_folders(const std::string& path, int& code);

// Makes `path` the current folder; on POSIX systems, the very folder that a walk by those
// rules opened, `code` as make_folders() gives it on failure.
bool enter_folder(const std::string& path, int& code);

// True when something (a file, a link, even a broken one) has the name `name`.
bool name_taken(const std::string& name);

// True when `path` names a file that can be read.
bool readable(const std::string& path);

// What tells the file `name` from one written since (empty when there is none).
std::string file_stamp(const std::string& name);

// Titles the terminal that standard output is, if it is one.
void set_terminal_title(const std::string& title);

}  // namespace shell
