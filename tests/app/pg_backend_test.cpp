// The practice database on a PostgreSQL server: the same passes give the same hit
// files as from an SQLite file, the driver's own promises (batches, snapshots, lock
// waits, passwords), and the messages when the server cannot be used.
#include "app/CommandHelp.h"
#include "host/db/Database.h"
#include "host/db/PgConnection.h"
#include "host/db/ZParPool.h"
#include "support/PgServer.h"
#include "support/RunVxstat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The run id ties a hit file to its selection file and differs from run to run.
std::string WithoutRunId(const std::string& text) {
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        if (line.rfind("#vxstat-hits\t", 0) == 0) {
            const std::size_t nTab = line.find('\t', std::string("#vxstat-hits\t").size());
            if (nTab != std::string::npos) line = line.substr(0, nTab + 1) + "RUN";
        } else if (line.rfind("Lauf=", 0) == 0) {
            line = "Lauf=RUN";
        }
        out += line + '\n';
    }
    return out;
}

class PgBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        m_dir = fs::temp_directory_path() / ("vxstat-pgtest-" + std::to_string(rd()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        ClosePracticeDatabase();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    VxstatResult Run(const std::vector<std::string>& args) { return RunVxstat(args, m_dir); }

    // The hit and selection file of a pass, without the run id.
    std::string PassFiles(const std::string& strDb, const std::vector<std::string>& pass,
                          const std::string& strTag) {
        const std::string strData = (m_dir / strTag).string();
        std::vector<std::string> args = pass;
        args.insert(args.end(), {"--db", strDb, "--data", strData});
        const VxstatResult r = Run(args);
        EXPECT_EQ(r.nExit, 0) << strTag << ": " << r.strErr;
        const std::string strBase = pass[0] == "glab" ? "/vx_gla" : "/vx_slu";
        return WithoutRunId(ReadWholeFile(strData + strBase + ".txt")) + "\n---\n" +
               WithoutRunId(ReadWholeFile(strData + strBase + ".sel"));
    }

    fs::path m_dir;
};

// Every mode of both evaluations, over a period that holds cancellations, errors
// of the data and texts outside ASCII, from the same seed on both drivers.
TEST_F(PgBackendTest, SameHitFilesAsFromAnSqliteFile) {
    VX_PG_SERVER(pServer);
    const std::string strServer = pServer->NewDatabase();
    const std::string strFile = (m_dir / "praxis.db").string();
    for (const std::string& strDb : {strServer, strFile}) {
        const VxstatResult r = Run({"demo-db", strDb, "--invoices", "1500", "--seed", "11"});
        ASSERT_EQ(r.nExit, 0) << r.strErr;
    }
    const std::vector<std::vector<std::string>> passes = {
        {"lu", "pass", "--from", "2020-01-01", "--to", "2024-12-31", "--mode", "services"},
        {"lu", "pass", "--from", "2020-01-01", "--to", "2024-12-31", "--mode", "invoices"},
        {"lu", "pass", "--from", "2020-01-01", "--to", "2024-12-31", "--mode", "paid"},
        {"lu", "pass", "--from", "2020-01-01", "--to", "2024-12-31", "--mode", "manual"},
        {"lu", "pass", "--from", "2020-01-01", "--to", "2024-12-31", "--mode", "cancelled"},
        {"lu", "pass", "--from", "2023-03-01", "--to", "2023-09-30", "--mandant", "2"},
        {"glab", "pass", "--from", "2019-01-01", "--to", "2025-12-31"},
    };
    for (const auto& pass : passes) {
        const std::string strFromFile = PassFiles(strFile, pass, "datei");
        EXPECT_GT(strFromFile.size(), 200u);
        EXPECT_EQ(PassFiles(strServer, pass, "server"), strFromFile) << pass[0] << " " << pass[5];
    }
}

// The stored reference outputs come out the same from a server database.
TEST_F(PgBackendTest, ReferenceOutputs) {
    VX_PG_SERVER(pServer);
    const std::string cmd = "VX_REFERENCE_DB=" + ShellQuoted(pServer->NewDatabase()) + " bash " +
                            ShellQuoted(VX_REFERENCE_SCRIPT) + " " + ShellQuoted(VXSTAT_BIN) +
                            " --check >" + ShellQuoted((m_dir / "ref.log").string()) + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << ReadWholeFile(m_dir / "ref.log");
}

// A password never travels on the command line, and no message repeats one.
TEST_F(PgBackendTest, LocationWithPasswordIsRefused) {
    for (const std::string& strDb :
         {std::string("postgresql://praxis:Geheim42@127.0.0.1:1/praxis"),
          std::string("host=127.0.0.1 port=1 dbname=praxis password=Geheim42")}) {
        const VxstatResult r = Run({"lu", "pass", "--db", strDb, "--from", "2023-01-01", "--to",
                                    "2023-12-31", "--data", (m_dir / "d").string()});
        EXPECT_EQ(r.nExit, kExitAufruf) << strDb;
        EXPECT_NE(r.strErr.find("Passwort"), std::string::npos) << r.strErr;
        EXPECT_EQ((r.strOut + r.strErr).find("Geheim42"), std::string::npos) << r.strErr;
        EXPECT_EQ(DescribePgLocation(strDb).find("Geheim42"), std::string::npos);
    }
}

TEST_F(PgBackendTest, UnusableServerDatabasesAreNamed) {
    VX_PG_SERVER(pServer);
    const std::string strLeer = pServer->NewDatabase();
    struct Fall {
        const char* szName;
        std::string strDb;
        const char* szMeldung;
    };
    const std::vector<Fall> faelle = {
        {"kein Server", "postgresql://postgres@127.0.0.1:1/praxis", "nicht erreichbar"},
        {"leere Datenbank", strLeer, "keine Praxisdatenbank"},
        {"falsche Angabe", "host=127.0.0.1 unbekannt=1", "ungültig"},
    };
    for (const Fall& f : faelle) {
        const VxstatResult r = Run({"settings", "--db", f.strDb});
        EXPECT_EQ(r.nExit, 1) << f.szName;
        EXPECT_NE(r.strErr.find(f.szMeldung), std::string::npos) << f.szName << ": " << r.strErr;
    }
    // A demo goes only into an empty database.
    ASSERT_EQ(Run({"demo-db", strLeer, "--invoices", "20"}).nExit, 0);
    const VxstatResult r = Run({"demo-db", strLeer, "--invoices", "20"});
    EXPECT_EQ(r.nExit, 1);
    EXPECT_NE(r.strErr.find("bereits eine Praxisdatenbank"), std::string::npos) << r.strErr;
}

// More rows than one batch of the cursor, walked while lookups run on the same
// connection; the walk sees the state of its transaction's start.
TEST_F(PgBackendTest, CursorWalksAllRowsInOneSnapshotBesideLookups) {
    VX_PG_SERVER(pServer);
    const std::string strDb = pServer->NewDatabase();
    CString strError;
    ASSERT_TRUE(CreatePracticeDatabase(strDb, strError)) << strError;
    constexpr int kRows = 4321;
    InTransaction(dbDatabase.Conn(), [&] {
        CZParPool pool(&dbDatabase);
        for (int i = 0; i < kRows; ++i) {
            pool.m_strNr = std::to_string(100000 + i);
            pool.m_strOwner = "?'x";
            pool.m_strWert = std::to_string(i);
            ASSERT_EQ(pool.Write(), 0) << pool.GetLastError();
        }
    });
    auto pOther = OpenPgConnection(strDb, false);
    InTransaction(dbDatabaseRO.Conn(), [&] {
        CZParPool walk, lookup;
        int n = 0;
        for (int rc = walk.GetByK1(CTKRSet::kFromKey); rc == 0; rc = walk.Next(), ++n) {
            ASSERT_EQ(walk.m_strWert, std::to_string(n));
            if (n == 10) pOther->Execute("DELETE FROM parpool"); // not seen by this walk
            lookup.m_strNr = std::to_string(100000 + (n * 7) % kRows);
            lookup.m_strOwner = "?'x";
            ASSERT_EQ(lookup.GetByK1(CTKRSet::kExact), 0) << lookup.GetLastError();
        }
        EXPECT_EQ(n, kRows);
    });
    CZParPool after;
    EXPECT_EQ(after.GetByK1(CTKRSet::kFromKey), CTKRSet::kNotFound);
}

// A write that waits for another program's lock gives up after the wait, with a
// message that says so; the waiting writer's settings are then as before.
TEST_F(PgBackendTest, LockWaitIsBounded) {
    VX_PG_SERVER(pServer);
    const std::string strDb = pServer->NewDatabase();
    CString strError;
    ASSERT_TRUE(CreatePracticeDatabase(strDb, strError)) << strError;
    ClosePracticeDatabase();
    ASSERT_TRUE(OpenPracticeDatabase(strDb, DbOpenMode::ReadWrite, strError, 300)) << strError;
    auto pOther = OpenPgConnection(strDb, false);
    pOther->Begin();
    pOther->Execute("LOCK TABLE parpool IN ACCESS EXCLUSIVE MODE");
    CZParPool pool(&dbDatabase);
    pool.m_strNr = "1";
    pool.m_strOwner = "x";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(pool.Write(), CTKRSet::kError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_NE(pool.GetLastError().find("gesperrt"), CString::npos) << pool.GetLastError();
    pOther->Rollback();
    EXPECT_EQ(pool.Write(), 0) << pool.GetLastError();
}

} // namespace
