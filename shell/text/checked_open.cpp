// The platform's opens with their failures made the text layer's: the code pending, the
// cause in the words of the line that names the file.
#include "shell/text/checked_open.h"

#include "shell/text/io_failure.h"

namespace shell {
namespace {

const char* cause_text(sys::OpenCause cause) {
  switch (cause) {
    case sys::OpenCause::held_by_others: return kHeldByOthers;
    case sys::OpenCause::held_by_writer: return kHeldByWriter;
    case sys::OpenCause::held_by_program: return kHeldByProgram;
    case sys::OpenCause::device_name: return kDeviceName;
    case sys::OpenCause::none: break;
  }
  return nullptr;
}

// Leaves the failure of an open pending, with the words of its cause.
void set_open_failure(const sys::OpenFailure& failure) {
  set_io_error(failure.code);
  if (const char* cause = cause_text(failure.cause)) note_io_cause(cause);
}

}  // namespace

sys::Handle open_named(const std::string& name, OpenFor how, const FileId& refuse, FileId& opened,
                       const FileId& refuse_too) {
  sys::OpenFailure failure;
  sys::Handle h = sys::open_named(name, how, refuse, opened, refuse_too, failure);
  if (h == sys::kNoHandle) set_open_failure(failure);
  return h;
}

sys::Handle open_folder(const std::string& name, FileId& opened) {
  sys::OpenFailure failure;
  sys::Handle h = sys::open_folder(name, opened, failure);
  if (h == sys::kNoHandle) set_open_failure(failure);
  return h;
}

}  // namespace shell
