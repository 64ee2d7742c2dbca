/*
 * Checks the scenario script language from single tokens up to whole scripts. The first tests call
 * TokenizeScriptLine on one line at a time and look at token types, escapes and error texts. The
 * later ones give ScenarioScript::Parse a whole source and read back either its commands (kind,
 * arguments, line, text) or its errors, which start with the line number. Nothing is executed: a
 * script counts as good or bad by parsing alone. The tables hold exact pieces of the messages, so
 * rewording an error in the parser means changing it here too.
 */
#include "app/ScenarioScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

using Type = ScriptToken::Type;
using Kind = ScenarioCommandKind;

// Tokenizes a line that is expected to be valid. A failure is recorded with EXPECT, which does not
// stop the test, and the caller then gets an empty vector; callers that index the result should
// therefore assert its size first.
std::vector<ScriptToken> Tokens(std::string_view line) {
    std::string error;
    std::optional<std::vector<ScriptToken>> tokens = TokenizeScriptLine(line, error);
    EXPECT_TRUE(tokens) << line << ": " << error;
    return tokens.value_or(std::vector<ScriptToken>{});
}

// The type comes from how a token is written, not from its value: 3 is an Int, 3.0 a Float and "3"
// a String. A point may lead or trail, as in .5 and -7., but a second point, as in 1.2.3, makes
// the token a Word.
TEST(ScenarioScriptTokens, NumbersWithAPointAreFloatsOtherNumbersIntsQuotedTextStrings) {
    // A # inside quotes is text, while the one outside starts a comment. The quote left open in "x
    // is part of that comment, so it must not raise the unclosed string error.
    std::vector<ScriptToken> tokens =
        Tokens(R"(set 3 3.0 -2 .5 -7. "3" "a \"b\" \\ # c" x.y 1.2.3 # ignored "x)");
    ASSERT_EQ(tokens.size(), 10u);
    const std::vector<std::pair<Type, std::string>> expected = {
        {Type::Word, "set"}, {Type::Int, "3"},      {Type::Float, "3.0"}, {Type::Int, "-2"},
        {Type::Float, ".5"}, {Type::Float, "-7."},  {Type::String, "3"},  {Type::String, R"(a "b" \ # c)"},
        {Type::Word, "x.y"}, {Type::Word, "1.2.3"},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tokens[i].type, expected[i].first) << i;
        EXPECT_EQ(tokens[i].text, expected[i].second) << i;
    }
    EXPECT_EQ(tokens[1].intValue, 3);
    // An Int token fills floatValue as well, so a whole number can be used where a fraction is
    // allowed.
    EXPECT_DOUBLE_EQ(tokens[3].floatValue, -2.0);
    EXPECT_DOUBLE_EQ(tokens[4].floatValue, 0.5);
    // Written() puts the quotes and backslashes back, whereas text holds the content without them.
    // The # needs no escape because it stands inside quotes.
    EXPECT_EQ(tokens[7].Written(), R"("a \"b\" \\ # c")");
}

TEST(ScenarioScriptTokens, StringEscapesReadBackAsTheBytesTheyNameAndAreWrittenAgainTheSameWay) {
    // The raw literal hands the backslashes to the tokenizer untouched. An \x escape takes exactly
    // two hex digits, so \xffb is the byte ff followed by the letter b.
    std::vector<ScriptToken> tokens = Tokens(R"("a\xffb" "\n\r\t\x1b[2J" "\xC2\x9b" "é \\x41")");
    ASSERT_EQ(tokens.size(), 4u);
    // The literal is split because a C++ hex escape swallows every hex digit that follows, and
    // "\xffb" would be read as one escape that is too large.
    EXPECT_EQ(tokens[0].text,
              "a\xff"
              "b");
    EXPECT_EQ(tokens[1].text, "\n\r\t\x1b[2J");
    EXPECT_EQ(tokens[2].text, "\xc2\x9b");  // U+009B, the one-byte form of ESC [
    // The doubled backslash yields one backslash, and the x41 after it stays plain letters instead
    // of becoming the letter A.
    EXPECT_EQ(tokens[3].text, "é \\x41");
    // The written form is normalised: \xC2 comes back in lower case. The é stays readable although
    // its UTF-8 bytes lie above 7f, while U+009B, equally valid UTF-8, is escaped because it is a
    // control character.
    const std::vector<std::string> written = {R"("a\xffb")", R"("\n\r\t\x1b[2J")", R"("\xc2\x9b")",
                                              R"("é \\x41")"};
    for (size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].Written(), written[i]);
        // Reading the written form again must give one token with the same bytes, so text copied
        // out of a message can be pasted into a script.
        std::vector<ScriptToken> again = Tokens(tokens[i].Written());
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].text, tokens[i].text);
    }
    // A word is shown with the same escapes, so no error message carries a raw control character.
    EXPECT_EQ(Tokens("jump\x1b[2J")[0].Written(), "jump\\x1b[2J");
}

TEST(ScenarioScriptTokens, MalformedLinesSayWhatIsWrong) {
    // \x4 has one hex digit too few and \xg0 starts with a letter that is not one. The last line
    // fails in the tokenizer itself, as its number does not fit a 32-bit int, before any range of
    // the frames command is looked at.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"(expect text A "open)", "not closed"},         {R"(expect text A "bell\a")", "unknown escape"},
        {R"(expect text A "\x4")", "unknown escape"},     {R"(expect text A "\xg0")", "unknown escape"},
        {R"(expect text A "x"y)", "followed by a space"}, {R"(expect text A x"y")", "quote inside a word"},
        {"frames 99999999999", "out of range"},
    };
    for (const auto& [line, message] : cases) {
        std::string error;
        EXPECT_FALSE(TokenizeScriptLine(line, error)) << line;
        // Only a part of the message is compared, so the words around it may change freely.
        EXPECT_NE(error.find(message), std::string::npos) << line << " -> " << error;
    }
}

// One valid line with the result it must give. The args are token texts, so a quoted argument is
// listed without its quotes, and literal words of the command such as "at" are left out.
struct ParsedCase {
    std::string line;
    Kind kind;
    std::vector<std::string> args;
};

TEST(ScenarioScript, EveryCommandParsesIntoItsKindAndArguments) {
    // The same first words can lead to different kinds: scene 0 goes by index and scene MenuScene
    // by name, place with "at" becomes PlaceAt and without it Place, and drive-to end is its own
    // kind, not an object called end. Optional arguments appear in args only when the line gives
    // them.
    const std::vector<ParsedCase> cases = {
        {"prefs set COINSEARNED 250", Kind::PrefsSet, {"COINSEARNED", "250"}},
        {"prefs delete \"my key\"", Kind::PrefsDelete, {"my key"}},
        {"prefs clear", Kind::PrefsClear, {}},
        {"device memory 2048", Kind::DeviceMemory, {"2048"}},
        {"device network off", Kind::DeviceNetwork, {"off"}},
        {"scene 0", Kind::SceneByIndex, {"0"}},
        {"scene MenuScene", Kind::SceneByName, {"MenuScene"}},
        {"wait 2", Kind::Wait, {"2"}},
        {"frames 10", Kind::Frames, {"10"}},
        {"click tag:Play", Kind::Click, {"tag:Play"}},
        {"hold steer -0.5", Kind::Hold, {"steer", "-0.5"}},
        {"press Escape", Kind::Press, {"Escape"}},
        {"place Player at tag:Finish", Kind::PlaceAt, {"Player", "tag:Finish"}},
        {"place Player at Tunnel 3 0.6 -40 8", Kind::PlaceAt, {"Player", "Tunnel", "3", "0.6", "-40", "8"}},
        {"expect position Player at Tunnel 0 0.3 20 4",
         Kind::ExpectPosition,
         {"Player", "Tunnel", "0", "0.3", "20", "4"}},
        {"place Player 1 2.5 -3", Kind::Place, {"Player", "1", "2.5", "-3"}},
        {"place Player 1 2 3 90", Kind::Place, {"Player", "1", "2", "3", "90"}},
        {"app pause", Kind::AppPause, {}},
        {"timescale 0.5", Kind::TimeScale, {"0.5"}},
        {"app resume", Kind::AppResume, {}},
        {"expect active Panel", Kind::ExpectActive, {"Panel"}},
        {"expect inactive Panel", Kind::ExpectInactive, {"Panel"}},
        {"expect text Label \"3 / 5\"", Kind::ExpectText, {"Label", "3 / 5"}},
        {"expect pref Volume 0.5", Kind::ExpectPref, {"Volume", "0.5"}},
        {"expect no-pref Volume", Kind::ExpectNoPref, {"Volume"}},
        {"expect event level_start", Kind::ExpectEvent, {"level_start"}},
        {"expect event level_start firebase", Kind::ExpectEvent, {"level_start", "firebase"}},
        {"expect no-event level_fail adjust", Kind::ExpectNoEvent, {"level_fail", "adjust"}},
        {"expect timescale 0.000001", Kind::ExpectTimescale, {"0.000001"}},
        {"events clear", Kind::EventsClear, {}},
        {"dump prefs", Kind::DumpPrefs, {}},
        {"dump tree", Kind::DumpTree, {}},
        {"dump tree Canvas", Kind::DumpTree, {"Canvas"}},
        {"web serve https://example.org/a.json a.json",
         Kind::WebServe,
         {"https://example.org/a.json", "a.json"}},
        {"ads fill max.rewarded off", Kind::AdsFill, {"max.rewarded", "off"}},
        {"ads fail admob.rewardedinterstitial display",
         Kind::AdsFail,
         {"admob.rewardedinterstitial", "display"}},
        {"ads finish", Kind::AdsFinish, {}},
        {"ads close", Kind::AdsClose, {}},
        {"remote AdFrequency \"0\"", Kind::Remote, {"AdFrequency", "0"}},
        {"expect toast \"No AD Available, Check Your Internet.\"",
         Kind::ExpectToast,
         {"No AD Available, Check Your Internet."}},
        {"expect pending lightningCon TriggerLightning",
         Kind::ExpectPending,
         {"lightningCon", "TriggerLightning"}},
        {"expect no-pending lightningCon ResetAnimator",
         Kind::ExpectNoPending,
         {"lightningCon", "ResetAnimator"}},
        {"expect clears MainCamera depth", Kind::ExpectClears, {"MainCamera", "depth"}},
        {"clock set \"2024-05-03 09:30\"", Kind::ClockSet, {"2024-05-03 09:30"}},
        {"clock set \"2024-05-03\"", Kind::ClockSet, {"2024-05-03"}},
        {"clock advance -86400", Kind::ClockAdvance, {"-86400"}},
        {"review succeed", Kind::ReviewSucceed, {}},
        {"review fail launch QuotaExceeded", Kind::ReviewFail, {"launch", "QuotaExceeded"}},
        {"drive-to PickUpStop", Kind::DriveTo, {"PickUpStop"}},
        {"drive-to tag:Finish 20", Kind::DriveTo, {"tag:Finish", "20"}},
        {"drive-to end", Kind::DriveToEnd, {}},
        {"drive-to end 300", Kind::DriveToEnd, {"300"}},
    };
    for (const ParsedCase& c : cases) {
        // The added comment checks on each case that a trailing # neither becomes an argument nor
        // disturbs an optional one.
        ScenarioScript script = ScenarioScript::Parse(c.line + "  # why");
        // The text after << is evaluated only when the assertion fails, so errors[0] is not
        // touched for a script that parsed.
        ASSERT_TRUE(script.ok()) << c.line << ": " << script.errors[0];
        ASSERT_EQ(script.commands.size(), 1u) << c.line;
        const ScenarioCommand& command = script.commands[0];
        EXPECT_EQ(command.kind, c.kind) << c.line;
        std::vector<std::string> args;
        // Only the texts are compared here; whether an argument was a number, word or string is
        // not checked by this loop.
        for (const ScriptToken& token : command.args) args.push_back(token.text);
        EXPECT_EQ(args, c.args) << c.line;
    }
}

TEST(ScenarioScript, ALeadingByteOrderMarkIsSkipped) {
    // The literal is split after the mark because the f of frames is a hex digit and would
    // otherwise be drawn into the \xbf escape.
    ScenarioScript script = ScenarioScript::Parse(
        "\xef\xbb\xbf"
        "frames 1\nexpect pref A 1\n");
    ASSERT_TRUE(script.ok()) << script.errors[0];
    EXPECT_EQ(script.commands[0].text, "frames 1");
    EXPECT_EQ(script.commands[0].line, 1);
    // Only at the very start: anywhere else it is part of a word.
    EXPECT_FALSE(ScenarioScript::Parse("frames 1\n\xef\xbb\xbf"
                                       "frames 1\n")
                     .ok());
}

TEST(ScenarioScript, NumbersOutsideTheirCommandsRangeAreRefusedNamingTheRange) {
    // The .0 makes these Float tokens, so they pass the limit on whole numbers and reach the check
    // of the command itself. 1e39 fits a double but exceeds the largest float, about 3.4e38.
    const std::string kFloatTooLarge = "1" + std::string(39, '0') + ".0";    // 1e39
    const std::string kDoubleTooLarge = "1" + std::string(400, '0') + ".0";  // infinity as a double
    // The limits are checked per argument, and the message names that argument. A day is 86400
    // seconds or 5184000 frames, which is 60 frames a second. 2147483647 still fits an int, so it
    // is the range of frames that refuses it, as it does 5184001, one past the end.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"wait 100000000000.0",
         "bad SECONDS '100000000000.0': expected a number from 0 to 86400 (seconds, a day)"},
        {"wait 86400.5", "from 0 to 86400"},
        {"wait " + kDoubleTooLarge, "from 0 to 86400"},
        {"frames 2147483647",
         "bad N '2147483647': expected a whole number from 0 to 5184000 (frames, a day)"},
        {"frames 5184001", "from 0 to 5184000"},
        {"drive-to Bus 90000", "from 0 to 86400"},
        {"device memory 2000000", "from 0 to 1048576"},
        {"place Bus 100000.5 0 0", "bad X"},
        {"place Bus 0 -200000 0", "bad Y"},
        {"place Bus 0 0 0 361", "bad YAW"},
        {"expect position Bus 0 0 1000000", "bad Z"},
        {"expect position Bus 0 0 0 100001", "bad DISTANCE"},
        {"expect timescale 101", "bad SCALE"},
        {"hold throttle 1.5", "bad AMOUNT"},
        {"hold steer -2", "bad AMOUNT"},
        {"prefs set Volume " + kFloatTooLarge, "bad VALUE"},
        {"expect pref Volume -" + kFloatTooLarge, "expected a number that a float can hold"},
    };
    for (const auto& [line, message] : refused) {
        ScenarioScript script = ScenarioScript::Parse("frames 1\n" + line + "\n");
        ASSERT_EQ(script.errors.size(), 1u) << line;
        // rfind with position 0 looks only at the start of the string, so this tests for a prefix.
        EXPECT_EQ(script.errors[0].rfind("line 2: ", 0), 0u) << script.errors[0];
        EXPECT_NE(script.errors[0].find(message), std::string::npos) << line << " -> " << script.errors[0];
    }
    // The ends of a range belong to it: 0 and 86400 seconds, -100000 and 100000 for a position,
    // -360 for a yaw. Whole and fractional spellings are both taken, and 3.4e38 still fits a
    // float.
    const std::vector<std::string> accepted = {
        "wait 86400",
        "frames 5184000",
        "wait 0",
        "place Bus -100000 0 100000.0 -360",
        "hold throttle 1",
        "hold steer -1.0",
        "expect timescale 100",
        "prefs set Volume 340000000000000000000000000000000000000.0",
    };
    for (const std::string& line : accepted) {
        ScenarioScript script = ScenarioScript::Parse(line);
        EXPECT_TRUE(script.ok()) << line << ": " << script.errors[0];
    }
}

TEST(ScenarioScript, AKeyToPressIsOneTheGameReads) {
    EXPECT_TRUE(ScenarioScript::Parse("press F11").ok());
    // Esc is a well-formed word, so only the check against the known keys can refuse it.
    ScenarioScript script = ScenarioScript::Parse("press Esc");
    ASSERT_EQ(script.errors.size(), 1u);
    // The full text is compared once to fix the layout: line, argument name, the token as written,
    // what was expected, then the usage.
    EXPECT_EQ(
        script.errors[0],
        "line 1: bad KEYNAME 'Esc': expected a key such as Escape, Space, C or F11 (usage: press KEYNAME)");
}

TEST(ScenarioScript, KeepsLineNumbersAndTextAcrossBlankAndCommentLines) {
    ScenarioScript script = ScenarioScript::Parse("# start\n\n  frames 3   \r\n\t# more\nexpect pref A 1\n");
    ASSERT_TRUE(script.ok());
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[0].text, "frames 3");
    EXPECT_EQ(script.commands[1].line, 5);
    // For a command of two words the name holds both, without the arguments.
    EXPECT_EQ(script.commands[1].name, "expect pref");
}

TEST(ScenarioScript, BadLinesAreAllReportedWithTheirLineNumbers) {
    // Quoting matters in both directions: "scene" in quotes is no command word, while a text
    // argument such as Ready or 30 is refused without quotes. A date can be quoted and well shaped
    // yet fail because the day does not exist, as with 30 February.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump 3", "unknown command 'jump'"},
        {"prefs frob A", "unknown command 'prefs frob' (known: prefs set, prefs delete, prefs clear)"},
        {"\"scene\" 0", "unknown command '\"scene\"'"},
        {"prefs set A", "missing VALUE"},
        {"prefs set A challange", "bad VALUE 'challange': expected a number or a quoted string"},
        {"prefs clear now", "unexpected argument 'now'"},
        {"frames -1", "bad N '-1'"},
        {"frames 1.5", "bad N '1.5'"},
        {"wait soon", "bad SECONDS 'soon'"},
        {"device network maybe", "'maybe' where on|off belongs"},
        {"hold gas 1", "'gas' where throttle|brake|steer|handbrake belongs"},
        {"expect text Label Ready", "bad TEXT 'Ready': expected a quoted string"},
        {"expect active 3", "bad NAME '3'"},
        {"ads fill max on", "bad NETWORK.FORMAT 'max'"},
        {"ads fill max.rewardedinterstitial on", "bad NETWORK.FORMAT 'max.rewardedinterstitial'"},
        {"ads fail admob.mrec load", "bad NETWORK.FORMAT 'admob.mrec'"},
        {"ads fail max.rewarded crash", "'crash' where load|display belongs"},
        {"remote AdFrequency 30", "bad TEXT '30': expected a quoted string"},
        {"expect clears MainCamera sky", "'sky' where skybox|color|depth|nothing belongs"},
        {"clock set 2024", "bad DATETIME '2024'"},
        {"clock set \"2024-02-30\"", "bad DATETIME '\"2024-02-30\"'"},
        {"clock advance 1.5", "bad SPAN '1.5': expected a whole number"},
        {"clock advance 99999999", "bad SPAN '99999999'"},
        {"review fail request NoError", "bad CODE 'NoError': expected a review error"},
        {"review fail dialog QuotaExceeded", "'dialog' where request|launch belongs"},
        // The form that got furthest tells what is wrong.
        {"place Bus at",
         "missing OTHER (usage: place NAME at OTHER | place NAME at OTHER X Y Z [YAW] | place NAME X Y Z "
         "[YAW])"},
        {"place Bus 1 2 up", "bad Z 'up': expected a number"},
    };
    std::string source;
    // All the cases go into one source, each after a valid line, so parsing has to carry on past
    // every error.
    for (const auto& c : cases) source += "frames 1\n" + c.first + "\n";
    ScenarioScript script = ScenarioScript::Parse(source);
    // Equal counts mean one error per bad line and none for the valid lines between them, which
    // keeps errors[i] matched to cases[i].
    ASSERT_EQ(script.errors.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string prefix = "line " + std::to_string(2 * i + 2) + ": ";
        EXPECT_EQ(script.errors[i].rfind(prefix, 0), 0u) << script.errors[i];
        EXPECT_NE(script.errors[i].find(cases[i].second), std::string::npos)
            << cases[i].first << " -> " << script.errors[i];
    }
}

TEST(ScenarioScript, ALexerErrorNamesItsLine) {
    ScenarioScript script = ScenarioScript::Parse("frames 1\nexpect text A \"open\n");
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_EQ(script.errors[0], "line 2: the string is not closed with \"");
}

}  // namespace
}  // namespace app
