// The user's own SID from the process token, one access-allowed entry for it, and the lists
// applied through the one setter (advapi32's SetSecurityInfo).
#include "platform/win/private_access_win.h"

#include <memory>

namespace shell {
namespace {

DWORD system_setter(HANDLE h, SECURITY_INFORMATION what, PACL dacl) {
  return SetSecurityInfo(h, SE_FILE_OBJECT, what, nullptr, nullptr, dacl, nullptr);
}

// The token's user (its SID) in `buffer`; null with the last error set on failure.
PSID user_sid(std::unique_ptr<unsigned char[]>& buffer) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
  DWORD size = 0;
  // This first call has no buffer, so it fails and only reports the size needed; if that stays 0,
  // the second call is skipped and the result is null.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  buffer = std::make_unique<unsigned char[]>(size ? size : 1);
  bool ok = size && GetTokenInformation(token, TokenUser, buffer.get(), size, &size);
  // CloseHandle may change the last error, which make_private returns when the SID is null, so it
  // is saved and put back.
  DWORD err = GetLastError();
  CloseHandle(token);
  SetLastError(err);
  return ok ? reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid : nullptr;
}

}  // namespace

AccessSetter& access_setter() {
  // One setter shared by make_private and copy_access; assigning through the returned reference
  // replaces it for both.
  static AccessSetter setter = system_setter;
  return setter;
}

int make_private(HANDLE h, bool folder) {
  // The SID points into this buffer, which must live until the entry is added.
  std::unique_ptr<unsigned char[]> token_user;
  PSID sid = user_sid(token_user);
  if (!sid) return static_cast<int>(GetLastError());
  // ACCESS_ALLOWED_ACE already counts the SID's first 4 bytes, so this is slightly roomy: a
  // 28-byte SID gives 8 + 12 + 28 = 48, where 44 would do.
  DWORD size = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid);
  auto list = std::make_unique<unsigned char[]>(size);
  PACL dacl = reinterpret_cast<PACL>(list.get());
  DWORD inherit = folder ? OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE : 0;
  if (!InitializeAcl(dacl, size, ACL_REVISION) || !AddAccessAllowedAceEx(dacl, ACL_REVISION, inherit, FILE_ALL_ACCESS, sid))
    return static_cast<int>(GetLastError());
  // Without the protected flag, the parent folder's inheritable entries would be added to this
  // one.
  return static_cast<int>(access_setter()(h, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, dacl));
}

int copy_access(HANDLE from, HANDLE to) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  DWORD err = GetSecurityInfo(from, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr, &descriptor);
  if (err != ERROR_SUCCESS) return static_cast<int>(err);
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  bool is_protected = GetSecurityDescriptorControl(descriptor, &control, &revision) && (control & SE_DACL_PROTECTED);
  SECURITY_INFORMATION what =
      DACL_SECURITY_INFORMATION | (is_protected ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
  err = access_setter()(to, what, dacl);
  // The list lies inside the descriptor, so it is freed only after the setter has used it.
  LocalFree(descriptor);
  return static_cast<int>(err);
}

}  // namespace shell
