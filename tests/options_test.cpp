// The command line's reading: options that take a value, given after '=' or as the next
// argument, and the order in which the kinds of option act once all are read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/runner/exit_status.h"
#include "shell/runner/options.h"

namespace shell {
namespace {

// What the fake program's options did, in order.
std::vector<std::string> done;

const Option kFakeOptions[] = {
    {"--code", [](Command& c) -> std::optional<int> {
       done.push_back("code=" + std::string(c.value("--code").value_or("?")));
       return std::nullopt;
     },
     OptionKind::setting, true},
    {"--answer", [](Command&) -> std::optional<int> {
       done.push_back("answer");
       return 7;
     }},
    {"--start", [](Command&) -> std::optional<int> {
       done.push_back("start");
       return std::nullopt;
     },
     OptionKind::start},
};

const ProgramInfo kFake = {"fake", "Usage : fake\n", {}, kFakeOptions};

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

}  // namespace
}  // namespace shell
