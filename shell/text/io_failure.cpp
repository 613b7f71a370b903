// Messages of the I/O failure codes and the one pending error of the process.
// Single-threaded by design: both programs do all their I/O on one thread.
#include "shell/text/io_failure.h"

#include "platform/sys.h"

namespace shell {
namespace detail {
int pending_io = 0;
}  // namespace detail

namespace {
int& pending = detail::pending_io;
std::string pending_file;  // the file line of the pending error
std::string pending_cause;  // why it happened, when known
}

std::string io_message(int code) {
  switch (code) {
    case kFileNotFound: return "Fichier introuvable";
    case kBadFileName: return "Nom de fichier incorrect";
    case kTooManyOpenFiles: return "Trop de fichiers ouverts";
    case kAccessDenied: return "Acc\x8As au fichier refus\x82";
    case kBadNumber: return "Saisie num\x82rique incorrecte";
    case kChangedWhileCopied: return "Fichier modifi\x82 pendant sa copie";
    default: return "Erreur E/S " + std::to_string(code);
  }
}

void set_io_error(int code) {
  if (pending == 0) pending = code;
}

void note_io_file(std::string_view name, std::string_view action) {
  if (pending == 0 || name.empty() || !pending_file.empty()) return;
  pending_file.append(sys::shown_name(name)).append(" : ").append(action).append(" (").append(io_message(pending)).append(")");
  if (!pending_cause.empty()) pending_file.append(" : ").append(pending_cause);
}

void note_io_cause(std::string_view cause) {
  if (pending == 0 || !pending_cause.empty()) return;
  pending_cause = cause;
}

int take_io_error() {
  int code = pending;
  pending = 0;
  pending_file.clear();
  pending_cause.clear();
  return code;
}

void detail::raise_pending_io() {
  std::string file = std::move(pending_file);
  throw IoFailure(take_io_error(), std::move(file));
}

}  // namespace shell
