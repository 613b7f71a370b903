// The names of the kept results, for the questionnaire that makes them and the advisor that
// lists and sorts them: [CODE|resultat]-AAAA-MM-JJ-HHMMSS[-n][-incomplet].txt.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace formats {

// What a kept result's name says: whose it is, when it was made, its place in that second and
// whether the run that made it ended before its last answer.
struct KeptName {
  std::string client;     // the client's code (UTF-8), empty for none
  std::string stamp;      // the local time of the run, "AAAA-MM-JJ-HHMMSS"
  int n = 1;              // the n-th result of that second (and of that client); 1 has no suffix
  bool incomplete = false;
};

// The stem that stands for "no client" in a kept result's name.
inline constexpr std::string_view kNoClientStem = "resultat";
// The suffix of a result whose run ended before its last answer.
inline constexpr std::string_view kIncompleteSuffix = "-incomplet";
// The kept results' extension.
inline constexpr std::string_view kKeptExtension = ".txt";
// The longest client code, in characters.
inline constexpr std::size_t kClientCodeMaxLength = 32;
// The largest n a name may carry: the keep gives up past it.
inline constexpr int kMaxKeptNumber = 9999;

// `when` in local time as a kept name's stamp, "AAAA-MM-JJ-HHMMSS".
std::string kept_stamp(std::time_t when);

// The file name (no folder) that `name` describes.
std::string kept_file_name(const KeptName& name);

// What a file name says, when it is a kept result's name; nothing for any other name.
std::optional<KeptName> read_kept_name(std::string_view file_name);

// Whether `code` (UTF-8) may name a client: 1 to 32 characters, each an ASCII letter or digit,
// "-", "_" or a Latin letter with or without accent (U+00C0 to U+024F but for U+00D7 and U+00F7),
// not starting with "-", and not the no-client stem itself.
bool valid_client_code(std::string_view code);

// The sentence that says what a client code may hold, in code page 850.
inline constexpr std::string_view kClientCodeRule =
    "Un code de client a de 1 \x85 32 caract\x8Ares : lettres (accentu\x82" "es aussi), chiffres, \xAE - \xAF et \xAE _ \xAF, "
    "sans \xAE - \xAF au d\x82" "but ; \xAE resultat \xAF est r\x82serv\x82.";

// Whether `a` was made before `b`: by time, then by n, then by client code; a complete and an
// incomplete result of the same place stand complete first.
bool made_before(const KeptName& a, const KeptName& b);

}  // namespace formats
