// The I/O failure raised by a statement check, and the pending error it is taken from.
// Every console and file operation records its first error here; io_check() turns it into a throw.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/failure_numbers.h"

namespace shell {

// Codes the programs give their own French messages; any other code is shown as "Erreur E/S %d".
enum IoCode : int {
  kFileNotFound = sys::kFileNotFound,          // "Fichier introuvable"
  kBadFileName = sys::kBadFileName,            // "Nom de fichier incorrect"
  kTooManyOpenFiles = sys::kTooManyOpenFiles,  // "Trop de fichiers ouverts"
  kAccessDenied = sys::kAccessDenied,          // "Accès au fichier refusé"
  kFileNotOpen = 103,    // an operation on a closed channel ("Erreur E/S 103")
  kNotOpenForInput = 104,   // a read of a channel open for writing ("Erreur E/S 104")
  kNotOpenForOutput = 105,  // a write to a channel open for reading ("Erreur E/S 105")
  kBadNumber = 106,      // "Saisie numérique incorrecte"
  // "Fichier modifié pendant sa copie": a program that ignores the lock wrote the file. Bit 29
  // marks a program's own code on Windows, whose system numbers never set it.
  kChangedWhileCopied = 0x20000107,
};

// The message of a code, in code page 850 bytes.
std::string io_message(int code);

// What was being done with a named file when it failed, as a failure names it (code page 850).
inline constexpr const char* kReading = "lecture impossible";
inline constexpr const char* kWriting = "\x82" "criture impossible";
inline constexpr const char* kBackupCopy = "copie de sauvegarde impossible";

// Causes of a failed open that the line naming the file gives: a lock that another program holds.
inline constexpr const char* kHeldByOthers =
    "un autre programme tient ce fichier ouvert : une autre ex\x82" "cution, ou le conseiller qui le lit";
inline constexpr const char* kHeldByWriter = "un autre programme \x82" "crit ce fichier : une ex\x82" "cution du questionnaire";
// A name that Windows keeps for a device (CON, NUL, COM1...), refused as no file.
inline constexpr const char* kDeviceName = "ce nom est celui d'un p\x82riph\x82rique de Windows, pas d'un fichier";
// Where any program may hold a file open and keep others out of it (Windows' share modes), the
// cause names no program: the user knows which one has the file open.
inline constexpr const char* kHeldByProgram = "un autre programme tient ce fichier ouvert ; fermez-le";

// An I/O failure: the code and its message, and the line naming the file it concerns.
class IoFailure : public std::runtime_error {
 public:
  explicit IoFailure(int code, std::string file_line = {})
      : std::runtime_error(io_message(code)), code_(code), file_line_(std::move(file_line)) {}
  int code() const { return code_; }
  // "NAME : ACTION (MESSAGE)", with " : CAUSE" when one is known, or empty when no named
  // file is concerned.
  const std::string& file_line() const { return file_line_; }

 private:
  int code_;
  std::string file_line_;
};

// Records an error unless one is already pending (the first error of a statement wins).
void set_io_error(int code);

// Names the file the pending error concerns and what was being done with it, unless one
// is named already; nothing when no error is pending or `name` is empty.
void note_io_file(std::string_view name, std::string_view action);

// Why the pending error happened, said after its message when a file is named for it
// (code page 850), unless a cause is given already; nothing when no error is pending.
void note_io_cause(std::string_view cause);

namespace detail {
// The pending error itself: read inline by the checks, which pass without a call when it is 0.
extern int pending_io;
// Throws the pending error (not 0) as an IoFailure.
[[noreturn]] void raise_pending_io();
}  // namespace detail

// The pending error, left pending.
inline int pending_io_error() { return detail::pending_io; }

// Takes the pending error and resets it to 0 (with the file named for it).
int take_io_error();

// The statement check: takes the pending error and throws IoFailure when it is not 0.
inline void io_check() {
  if (detail::pending_io != 0) detail::raise_pending_io();
}

}  // namespace shell
