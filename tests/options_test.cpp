// The command line's reading: options that take a value, given after '=' or as the next
// argument, and the order in which the kinds of option act once all are read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "advisor/program_info.h"
#include "questionnaire/program_info.h"
#include "shell/runner/exit_status.h"
#include "shell/runner/options.h"

namespace shell {
namespace {

// What the fake program's options did, in order.
std::vector<std::string> done;

const Option kFakeOptions[] = {
    {"--code", "  --code C   un code\n", [](Command& c) -> std::optional<int> {
       done.push_back("code=" + std::string(c.value("--code").value_or("?")));
       return std::nullopt;
     },
     OptionKind::setting, true},
    {"--answer", "  --answer   r\x82pond\n", [](Command&) -> std::optional<int> {
       done.push_back("answer");
       return 7;
     }},
    {"--start", "  --start    lance {dialogue}\n", [](Command&) -> std::optional<int> {
       done.push_back("start");
       return std::nullopt;
     },
     OptionKind::start},
};

const ProgramInfo kFake = {"fake", "Usage : fake\n", "Fin.", "la chose", {}, kFakeOptions};

struct Outcome {
  std::optional<int> status;
  std::vector<std::string> done;
  std::vector<std::string> operands;
};

Outcome read(std::vector<std::string> args) {
  args.insert(args.begin(), "fake");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  done.clear();
  Command command(kFake);
  Outcome o;
  o.status = read_command(static_cast<int>(argv.size()), argv.data(), command);
  o.done = done;
  for (std::string_view operand : command.operands) o.operands.emplace_back(operand);
  return o;
}

TEST(Options, ValuesAndTheOrderOfTheirWork) {
  struct Case {
    std::vector<std::string> args;
    std::optional<int> status;
    std::vector<std::string> done;
    std::vector<std::string> operands;
  };
  const Case cases[] = {
      {{"--code=AB"}, std::nullopt, {"code=AB"}, {}},
      {{"--code", "AB", "x"}, std::nullopt, {"code=AB"}, {"x"}},
      {{"--code=-AB"}, std::nullopt, {"code=-AB"}, {}},
      {{"--code="}, std::nullopt, {"code="}, {}},
      {{"--code", ""}, std::nullopt, {"code="}, {}},
      {{"--code=a=b"}, std::nullopt, {"code=a=b"}, {}},
      {{"--code", "A", "--code", "B"}, std::nullopt, {"code=B", "code=B"}, {}},
      // A value that begins with '-' is taken only after '='.
      {{"--code", "-AB"}, kStatusUsage, {}, {}},
      {{"--code", "--"}, kStatusUsage, {}, {}},
      {{"--code"}, kStatusUsage, {}, {}},
      // An option that takes no value refuses one.
      {{"--answer=1"}, kStatusUsage, {}, {}},
      {{"--start=1"}, kStatusUsage, {}, {}},
      // Settings first, then the first answer alone; a start only when nothing answered.
      {{"--start", "--answer", "--code=A"}, 7, {"code=A", "answer"}, {}},
      {{"--start", "--code=A"}, std::nullopt, {"code=A", "start"}, {}},
      // Nothing acts when any argument is refused, wherever it stands.
      {{"--code=A", "--answer", "--nope"}, kStatusUsage, {}, {}},
      {{"--", "--code"}, std::nullopt, {}, {"--code"}},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    testing::internal::CaptureStderr();
    Outcome o = read(c.args);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(o.status, c.status) << shown;
    EXPECT_EQ(o.done, c.done) << shown;
    EXPECT_EQ(o.operands, c.operands) << shown;
    EXPECT_EQ(err.empty(), c.status != kStatusUsage) << shown << err;
  }
}

TEST(Options, AMissingValueIsNamed) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(read({"--code"}).status, kStatusUsage);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "L'option \xAE --code \xAF demande une valeur : --code=VALEUR ; \xAE fake --help \xAF donne la liste des options.\n");
}

// The --help text is the program's fixed text around its options' lines, both programs' first,
// each in table order, with the program's dialog named where the shared lines say "{dialogue}".
TEST(Options, HelpTextFromTheTables) {
  EXPECT_EQ(help_text(kFake),
            "Usage : fake\n"
            "Options :\n"
            "  --help     affiche cette aide\n"
            "  --version  affiche la version\n"
            "  --console  lance la chose une fois dans la console, sans fen\x88tre\n"
            "  --code C   un code\n"
            "  --answer   r\x82pond\n"
            "  --start    lance la chose\n"
            "Fin.");
}

// An option added to a program's table without its help lines, or with lines that name
// another option, fails here; the name is followed by a blank, its value's "=" or the line's end.
TEST(Options, EveryOptionOfBothProgramsHasItsHelpLines) {
  for (const ProgramInfo* program : {&questionnaire::kProgram, &advisor::kProgram}) {
    const std::string help = help_text(*program);
    EXPECT_EQ(help.find('{'), std::string::npos) << program->name;
    for (const auto& table : {options_of_both_programs(), program->options})
      for (const Option& option : table) {
        const std::string head = "  " + std::string(option.name);
        const std::string_view lines = option.help;
        const bool named = lines.starts_with(head + " ") || lines.starts_with(head + "=") || lines.starts_with(head + "\n");
        EXPECT_TRUE(named) << program->name << " " << option.name;
        EXPECT_TRUE(lines.ends_with('\n')) << program->name << " " << option.name;
        EXPECT_NE(help.find("\n" + head), std::string::npos) << program->name << " " << option.name;
      }
  }
}

}  // namespace
}  // namespace shell
