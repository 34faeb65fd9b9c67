#include "journal/journal.h"
#include "support/fakes.h"
#include "support/pgserver.h"
#include "support/workingfolder.h"

#include <QProcess>
#include <QTest>

#include <optional>

// The program itself, started as a shop's script would start it, without a
// screen.
class TestExportCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportJournal_data();
    void exportJournal();
};

void TestExportCommand::exportJournal_data()
{
    QTest::addColumn<bool>("journal"); // the working folder (or the server) holds a journal of three cheques
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said"); // all of stdout when it succeeds, else part of stderr
    QTest::addColumn<int>("lines");    // in the file written, header included; -1: no file
    const QString out = QStringLiteral("sortie.csv");
    QTest::newRow("whole journal") << true << QStringList{"--exporter-journal", out} << 0
                                   << QStringLiteral("3 chèques exportés dans « sortie.csv ».\n") << 4;
    QTest::newRow("date range") << true
                                << QStringList{"--exporter-journal", out, "--du", "06/03/2026", "--au", "06/03/2026"}
                                << 0 << QStringLiteral("1 chèque exporté dans « sortie.csv ».\n") << 2;
    QTest::newRow("nothing in range") << true << QStringList{"--du", "01/01/2027", "--exporter-journal", out} << 0
                                      << QStringLiteral("Aucun chèque exporté dans « sortie.csv ».\n") << 1;
    QTest::newRow("no journal") << false << QStringList{"--exporter-journal", out} << 1
                                << QStringLiteral("il n'y a pas de journal") << -1;
    QTest::newRow("bad date") << true << QStringList{"--exporter-journal", out, "--du", "31/02/2026"} << 1
                              << QStringLiteral("n'est pas une date JJ/MM/AAAA") << -1;
    QTest::newRow("range backwards") << true << QStringList{"--exporter-journal", out,    "--du",
                                                            "08/03/2026",         "--au", "06/03/2026"}
                                     << 1 << QStringLiteral("est après celle de --au") << -1;
    QTest::newRow("no file name") << true << QStringList{"--exporter-journal"} << 1
                                  << QStringLiteral("demande le nom du fichier CSV") << -1;
    QTest::newRow("unwritable file") << true << QStringList{"--exporter-journal", "absent/sortie.csv"} << 1
                                     << QStringLiteral("ne peut pas être créé") << -1;
    // "SERVER" stands for the test server's address.
    QTest::newRow("from the server") << true << QStringList{"--journal", "SERVER", "--exporter-journal", out} << 0
                                     << QStringLiteral("3 chèques exportés dans « sortie.csv ».\n") << 4;
    QTest::newRow("server without a journal") << false << QStringList{"--journal", "SERVER", "--exporter-journal", out}
                                              << 1 << QStringLiteral("pas encore de journal") << -1;
    QTest::newRow("a password in the address")
        << false << QStringList{"--journal", "postgresql://caisse:secret@serveur/ormeline", "--exporter-journal", out}
        << 1 << QStringLiteral("un mot de passe n'est jamais écrit") << -1;
    // The tills of a folder share the server its file names; --journal
    // overrides it (the folder then names an empty one).
    QTest::newRow("server named by the folder") << true << QStringList{"FOLDER:SERVER", "--exporter-journal", out} << 0
                                                << QStringLiteral("3 chèques exportés dans « sortie.csv ».\n") << 4;
    QTest::newRow("the folder's server overridden")
        << true << QStringList{"FOLDER:SERVER", "--journal", "SERVER", "--exporter-journal", out} << 0
        << QStringLiteral("3 chèques exportés dans « sortie.csv ».\n") << 4;
}

void TestExportCommand::exportJournal()
{
    QFETCH(bool, journal);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QFETCH(int, lines);
    WorkingFolder folder;
    const bool named = arguments.removeOne(QStringLiteral("FOLDER:SERVER"));
    const int onServer = int(arguments.indexOf(QStringLiteral("SERVER")));
    std::optional<TestServer> server;
    std::unique_ptr<journal::Journal> written;
    FixedClock clock;
    if (onServer >= 0 || named) {
        server.emplace();
        QString why;
        if (!server->available(&why)) {
            if (TestServer::required())
                QFAIL(qPrintable(why));
            QSKIP(qPrintable(why));
        }
        const QString database = server->freshDatabase(&why);
        QVERIFY2(!database.isEmpty(), qPrintable(why));
        if (onServer >= 0)
            arguments[onServer] = server->connectionString(server->user(), database);
        if (named) {
            const QString other = onServer >= 0 ? server->freshDatabase(&why) : database;
            folder.write(QStringLiteral("ormeline_journal_serveur.txt"),
                         server->connectionString(server->user(), other).toLatin1() + "\r\n");
        }
        if (journal) {
            auto made = journal::Journal::openServer(
                *journal::ServerAddress::parse(server->connectionString(server->owner(), database)),
                QStringLiteral("Caisse 1"), clock);
            QVERIFY2(made, qPrintable(made.error()));
            written = std::move(made).value();
        }
    } else if (journal) {
        auto opened = journal::Journal::open(folder.path(journal::JournalFileName), clock);
        QVERIFY2(opened, qPrintable(opened.error()));
        written = std::move(opened).value().journal;
    }
    if (written) {
        for (int day = 5; day <= 7; ++day) {
            journal::PrintedCheque cheque;
            cheque.printedAt = QDateTime(QDate(2026, 3, day), QTime(9, 0));
            cheque.amount = QStringLiteral("12.00");
            QVERIFY(written->record(cheque));
        }
        written.reset();
    }
    QProcess program;
    program.setWorkingDirectory(folder.path());
    // No screen at all: the export must not need one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ORMELINE_PROGRAM), QStringList{"--dossier", folder.path()} + arguments);
    QVERIFY(program.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitCode(), exitCode);
    // A script takes anything on stderr for a failure.
    QVERIFY2(exitCode == 0 ? out == said && err.isEmpty() : err.contains(said), qPrintable(out + err));
    QCOMPARE(folder.read(QStringLiteral("sortie.csv")).count('\n'), qMax(lines, 0));
    // Reading out never starts a journal nor seeds the folder.
    if (!journal || onServer >= 0 || named)
        QVERIFY(!folder.exists(journal::JournalFileName));
    QVERIFY(!folder.exists(QStringLiteral("zvochq1.ini")));
}

QTEST_GUILESS_MAIN(TestExportCommand)
#include "tst_exportcommand.moc"
