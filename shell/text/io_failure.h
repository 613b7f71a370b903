// The I/O failure raised by a statement check, and the pending error it is taken from.
// Every console and file operation records its first error here; io_check() turns it into a throw.
#pragma once

#include <stdexcept>
#include <string>

namespace shell {

// Codes the programs give their own French messages; any other code is shown as "Erreur E/S %d".
enum IoCode : int {
  kFileNotFound = 2,     // "Fichier introuvable"
  kBadFileName = 3,      // "Nom de fichier incorrect"
  kTooManyOpenFiles = 4, // "Trop de fichiers ouverts"
  kAccessDenied = 5,     // "Accès au fichier refusé"
  kFileNotOpen = 103,    // an operation on a closed channel ("Erreur E/S 103")
  kNotOpenForInput = 104,   // a read of a channel open for writing ("Erreur E/S 104")
  kNotOpenForOutput = 105,  // a write to a channel open for reading ("Erreur E/S 105")
  kBadNumber = 106,      // "Saisie numérique incorrecte"
};

// The message of a code, in code page 850 bytes.
std::string io_message(int code);

// An I/O failure: the code and its message.
class IoFailure : public std::runtime_error {
 public:
  explicit IoFailure(int code) : std::runtime_error(io_message(code)), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// Records an error unless one is already pending (the first error of a statement wins).
void set_io_error(int code);

// Takes the pending error and resets it to 0.
int take_io_error();

// The statement check: takes the pending error and throws IoFailure when it is not 0.
void io_check();

}  // namespace shell
