// The vxstat command line as a user meets it: the built program is run with a
// table of argument lists, and its exit code, stdout and stderr are checked.
#include "app/CommandHelp.h"
#include "app/CommandLine.h"
#include "app/SettingsAssign.h"

#include "support/RunVxstat.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Result = VxstatResult;

// A demo practice database in a folder of its own, shared by the cases.
class CommandLine : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::random_device rd;
        s_dir = fs::temp_directory_path() /
                ("vxstat-cli-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(s_dir);
        const Result r = Run({"demo-db", Db(), "--invoices", "60", "--seed", "3"});
        ASSERT_EQ(r.nExit, kExitOk) << r.strErr;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(s_dir, ec);
    }

    static std::string Db() { return (s_dir / "praxis.db").string(); }
    static std::string In(const char* szName) { return (s_dir / szName).string(); }

    static Result Run(const std::vector<std::string>& args, bool bOtherUser = false) {
        return RunVxstat(args, s_dir, bOtherUser);
    }

    // Every file of the folder with its bytes.
    static std::map<std::string, std::string> Files() {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(s_dir))
            if (entry.is_regular_file()) files[entry.path().string()] = ReadWholeFile(entry.path());
        return files;
    }

    static inline fs::path s_dir;
};

struct Case {
    std::vector<std::string> args;
    int nExit;
    const char* szOut; // a piece stdout holds; "" for an empty stdout
    const char* szErr; // a piece stderr holds; "" for an empty stderr
};

void Check(const Case& c, const Result& r) {
    std::string strArgs;
    for (const std::string& arg : c.args)
        strArgs += " " + arg;
    SCOPED_TRACE("vxstat" + strArgs);
    EXPECT_EQ(r.nExit, c.nExit) << r.strErr;
    for (const auto& [szPiece, text] : {std::pair{c.szOut, r.strOut}, {c.szErr, r.strErr}}) {
        if (*szPiece)
            EXPECT_NE(text.find(szPiece), std::string::npos) << text;
        else
            EXPECT_EQ(text, "");
    }
}

TEST_F(CommandLine, WrongCallsAndHelp) {
    const std::string db = Db();
    const Case cases[] = {
        {{}, kExitAufruf, "", "Das Statistikfenster kann nicht geöffnet werden"},
        {{""}, kExitAufruf, "", "Bitte einen Befehl angeben"},
        {{"--db", db}, kExitAufruf, "", "Das Statistikfenster kann nicht geöffnet werden"},
        {{"--data", ""}, kExitAufruf, "", "--data braucht einen Wert"},
        {{"--db", db, "--help"}, kExitOk, "Statistikfenster", ""},
        {{"help"}, kExitOk, "Rückgabewerte", ""},
        {{"--help"}, kExitOk, "vxstat glab read", ""},
        {{"help", "lu", "pass"}, kExitOk, "vxstat lu pass --db", ""},
        {{"bogus"}, kExitAufruf, "", "Unbekannter Befehl: bogus"},
        {{"lu"},
         kExitAufruf,
         "",
         "Unterbefehl: sample, pass, read, summary, show, export oder print"},
        {{"lu", "bogus"}, kExitAufruf, "", "Unbekannter Unterbefehl: lu bogus"},
        {{"glab"}, kExitAufruf, "", "Unterbefehl: pass, read, show, print oder chart"},
        {{"lu", "--help"}, kExitOk, "vxstat lu summary", ""},
        {{"settings"}, kExitAufruf, "", "Die Praxisdatenbank fehlt (--db PFAD)"},
        {{"settings", "--db", db, "zuviel"}, kExitAufruf, "", "Unerwartetes Argument: zuviel"},
        {{"settings", "--db", db, "--set", "MitPatName=ja,Foo=1"},
         kExitAufruf,
         "",
         "Unbekannte Einstellung in \"Foo=1\""},
        {{"settings", "--db", db, "--set", "MitPatName"},
         kExitAufruf,
         "",
         "Unbekannte Einstellung"},
        {{"settings", "--db", db, "--set", "MitPatName=vielleicht"},
         kExitAufruf,
         "",
         "(ja oder nein)"},
        {{"settings", "--db", db, "--set", "LstRechIdx=10"}, kExitAufruf, "", "Ziffer 0 bis 9"},
        {{"settings", "--db", db, "--set", "MitPatName=ja,"}, kExitAufruf, "", "Unbekannte"},
        {{"lu", "pass", "--db", db, "--from", "2023-02-01", "--to", "2023-01-01"},
         kExitAufruf,
         "",
         "liegt nach dem Ende"},
        {{"glab", "pass", "--db", db, "--from", "2023-02-01", "--to", "2023-01-01"},
         kExitAufruf,
         "",
         "beginnt nach seinem Ende"},
        {{"lu", "read", "--data", ""}, kExitAufruf, "", "--data braucht einen Wert"},
        {{"lu", "pass", "--db", "", "--from", "2023-01-01", "--to", "2023-12-31"},
         kExitAufruf,
         "",
         "--db braucht einen Wert"},
        {{"lu", "sample", "--db", db, "--count", "0"}, kExitAufruf, "", "--count erwartet"},
        // A server location with a password is a wrong call also where the window
        // or demo-db takes it (lu pass: pg_backend_test).
        {{"--db", "postgres://vx:geheim@127.0.0.1:1/praxis"}, kExitAufruf, "", "Passwort"},
        {{"demo-db", "host=127.0.0.1 port=1 dbname=praxis password=geheim"},
         kExitAufruf,
         "",
         "enthält ein Passwort"},
        {{"help", "lu", "pass"}, kExitOk, "postgresql://", ""},
        {{"demo-db", db}, kExitFehler, "", "existiert bereits"},
        {{"settings", "--db", In("fehlt.db")}, kExitFehler, "", "existiert nicht"},
        {{"lu", "show"}, kExitFehler, "", "Kein Bildschirm"},
    };
    for (const Case& c : cases)
        Check(c, Run(c.args));
}

// Every command answers --help with its usage on stdout, wherever it stands.
TEST_F(CommandLine, EveryCommandAnswersHelp) {
    const char* const commands[] = {
        "demo-db",   "settings",  "lu sample", "lu pass",   "lu read",    "lu summary", "lu show",
        "lu export", "glab pass", "glab read", "glab show", "glab print", "glab chart"};
    for (const std::string command : commands) {
        std::vector<std::string> args;
        std::istringstream words(command);
        for (std::string word; words >> word;)
            args.push_back(word);
        for (const char* szHelp : {"--help", "-h"}) {
            std::vector<std::string> withHelp = args;
            withHelp.insert(withHelp.end(), {"--data", In("d"), szHelp});
            Check({withHelp, kExitOk, ("vxstat " + command + " ").c_str(), ""}, Run(withHelp));
        }
    }
    EXPECT_FALSE(fs::exists(In("d")));
}

// The reading commands change nothing: not the database's bytes, no files beside
// it, no data folder; only a pass creates the data folder, and it says where it
// wrote.
TEST_F(CommandLine, ReadingChangesNothingAndPassesSayWhereTheyWrote) {
    const std::string db = Db(), fresh = In("neu/a/b"), data = In("daten");
    const auto before = Files();
    const Case reading[] = {
        {{"settings", "--db", db}, kExitOk, "Einstellungen der Laborumsatzliste", ""},
        {{"lu", "sample", "--db", db, "--count", "3"}, kExitOk, "Rg.-Nr.", ""},
        {{"lu", "read", "--data", fresh}, kExitFehler, "", "existiert nicht"},
        {{"lu", "summary", "--data", fresh}, kExitFehler, "", "existiert nicht"},
        {{"glab", "read", "--data", fresh}, kExitFehler, "", "existiert nicht"},
    };
    for (const Case& c : reading)
        Check(c, Run(c.args));
    EXPECT_EQ(Files(), before);
    EXPECT_FALSE(fs::exists(In("neu")));

    const std::string lu = "Geschrieben: " + (fs::path(data) / "vx_slu.txt").string();
    const std::string glab = "Geschrieben: " + (fs::path(data) / "vx_gla.txt").string();
    const Case passes[] = {
        {{"lu", "pass", "--db", db, "--from", "2019-01-01", "--to", "2025-12-31", "--data", data},
         kExitOk,
         lu.c_str(),
         ""},
        {{"glab", "pass", "--db", db, "--from", "2019-01-01", "--to", "2025-12-31", "--data", data},
         kExitOk,
         glab.c_str(),
         ""},
        {{"lu", "summary", "--data", data}, kExitOk, "Rechnungszeilen:", ""},
    };
    for (const Case& c : passes)
        Check(c, Run(c.args));
    EXPECT_EQ(ReadWholeFile(db), before.at(db));
    EXPECT_FALSE(fs::exists(db + "-wal") || fs::exists(db + "-shm"));
}

// --set saves the named settings as the dialog would and keeps the others; the
// usage names every setting that can be set.
TEST_F(CommandLine, SettingsSetSavesTheNamedSettingsOnly) {
    const std::string db = In("einstellungen.db");
    fs::copy_file(Db(), db);
    const Result vorher = Run({"settings", "--db", db});
    ASSERT_EQ(vorher.nExit, kExitOk) << vorher.strErr;
    const Result r =
        Run({"settings", "--db", db, "--set", "StornoLabRech=ja,LstRechIdx=2,MitMaterial=0"});
    ASSERT_EQ(r.nExit, kExitOk) << r.strErr;
    EXPECT_NE(r.strOut.find("Einstellungen gespeichert."), std::string::npos) << r.strOut;
    const Result nachher = Run({"settings", "--db", db});
    EXPECT_EQ(nachher.strOut, r.strOut.substr(r.strOut.find('\n') + 1));

    // Exactly the three lines differ from before, each as set.
    std::istringstream a(vorher.strOut), b(nachher.strOut);
    std::vector<std::string> vecGeaendert;
    for (std::string x, y; std::getline(a, x) && std::getline(b, y);)
        if (x != y) vecGeaendert.push_back(y);
    ASSERT_EQ(vecGeaendert.size(), 4u); // the stored text in the heading, and three lines
    EXPECT_NE(vecGeaendert[1].find("Material und Metall ausgeben"), std::string::npos);
    EXPECT_EQ(vecGeaendert[1].substr(vecGeaendert[1].size() - 4), "nein");
    EXPECT_NE(vecGeaendert[2].find("(Index)"), std::string::npos);
    EXPECT_EQ(vecGeaendert[2].back(), '2');
    EXPECT_NE(vecGeaendert[3].find("Stornierte Laborrechnungen ausgeben"), std::string::npos);
    EXPECT_EQ(vecGeaendert[3].substr(vecGeaendert[3].size() - 2), "ja");

    std::istringstream names(SettingNames());
    for (std::string strName; std::getline(names >> std::ws, strName, ',');)
        EXPECT_NE(UsageText("settings").find(strName), std::string::npos) << strName;
}

// The reading commands work on a database the user may not write, in a folder he
// may: they leave its bytes as they were and put no files beside it.
TEST_F(CommandLine, ReadingCommandsWorkOnAReadOnlyDatabase) {
    const std::string db = In("nurlesen.db"), data = In("nurlesen-daten");
    fs::copy_file(Db(), db);
    fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(s_dir, fs::perms::all);
    const std::string before = ReadWholeFile(db);
    const Case cases[] = {
        {{"settings", "--db", db}, kExitOk, "Einstellungen der Laborumsatzliste", ""},
        {{"lu", "sample", "--db", db, "--count", "2"}, kExitOk, "Rg.-Nr.", ""},
        {{"lu", "pass", "--db", db, "--from", "2019-01-01", "--to", "2025-12-31", "--data", data},
         kExitOk,
         "Geschrieben:",
         ""},
        {{"glab", "pass", "--db", db, "--from", "2019-01-01", "--to", "2025-12-31", "--data", data},
         kExitOk,
         "Geschrieben:",
         ""},
    };
    for (const Case& c : cases)
        Check(c, Run(c.args, true));
    Check({{}, kExitFehler, "", "schreibgeschützt"},
          Run({"settings", "--db", db, "--set", "MitPatName=ja"}, true));
    EXPECT_EQ(ReadWholeFile(db), before);
    EXPECT_FALSE(fs::exists(db + "-wal") || fs::exists(db + "-shm") || fs::exists(db + "-journal"));
}

// Whatever a command throws ends it with a German message and the exit code of an
// internal error, never with an abort.
TEST(CommandLineGuard, EveryExceptionBecomesAMessage) {
    struct Thrower {
        std::function<int()> fn;
        const char* szMessage;
    };
    const Thrower throwers[] = {
        {[]() -> int { throw std::bad_alloc(); }, "nicht genug Arbeitsspeicher"},
        {[]() -> int { throw std::runtime_error("kaputt"); }, "Fehler: kaputt"},
        {[]() -> int { throw 42; }, "Unerwarteter interner Fehler."},
    };
    for (const Thrower& t : throwers) {
        testing::internal::CaptureStderr();
        const int nExit = RunGuarded(t.fn);
        const std::string strErr = testing::internal::GetCapturedStderr();
        EXPECT_EQ(nExit, kExitIntern);
        EXPECT_NE(strErr.find(t.szMessage), std::string::npos) << strErr;
        EXPECT_NE(strErr.find("abgebrochen"), std::string::npos) << strErr;
    }
    EXPECT_EQ(RunGuarded([] { return kExitFehler; }), kExitFehler);
}

} // namespace
