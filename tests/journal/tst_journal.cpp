#include "journal/chequerecorder.h"
#include "journal/journal.h"
#include "journal/outbox.h"
#include "support/fakes.h"
#include "support/scriptedtalk.h"
#ifdef ORMELINE_JOURNAL_ON_SERVER
#include "support/pgserver.h"
#endif

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <unistd.h>

using namespace journal;

namespace {

PrintedCheque cheque(const QString &amount, const QDateTime &at, const QString &bank = QStringLiteral("Crédit Léman"))
{
    PrintedCheque c;
    c.printedAt = at;
    c.date = at.date().toString(QStringLiteral("dd/MM/yyyy"));
    c.amount = amount;
    c.wordsLine1 = QStringLiteral("**** MILLE CINQ CENT SOIXANTE-QUINZE EUROS");
    c.wordsLine2 = QStringLiteral("ET QUATRE-VINGT-DIX-HUIT CENTIMES ****");
    c.payee = QStringLiteral("Épicerie « Chez Zoé » ; fruits");
    c.place = QStringLiteral("Saint-Étienne");
    c.bankName = bank;
    c.layoutFile = QStringLiteral("bq_CL.txt");
    c.printer = QStringLiteral("Bureau\"2\"");
    c.source = AmountSource::HandedOver;
    return c;
}

const QDateTime Morning(QDate(2026, 12, 9), QTime(9, 30));

// The cheques a filter keeps, in that order, read page after page; a page
// that cannot be read ends the list with -1.
QList<qint64> idsInPages(const Journal &journal, const Filter &filter, const Sort &sort, int size)
{
    QList<qint64> seen;
    std::optional<PageEnd> after;
    do {
        const auto page = journal.page(filter, sort, after, size);
        if (!page)
            return seen << -1;
        for (const Entry &e : page->entries)
            seen << e.id;
        after = page->next;
    } while (after && seen.size() < 100);
    return seen;
}

// Runs SQL on a journal file behind the program's back.
QVariant sqlValue(const QString &path, const QString &sql)
{
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            for (const QString &statement : sql.split(QLatin1Char('|'))) {
                if (!query.exec(statement))
                    value = query.lastError().text();
            }
            if (query.isSelect() && query.next())
                value = query.value(0);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return value;
}

// The first release's file: no notes, no settings, no triggers, no
// identities; a cheque of 42.10 deposited on slip 7. Gives nothing, or what
// SQLite said.
QVariant makeVersion1(const QString &path)
{
    return sqlValue(
        path,
        "CREATE TABLE cheques (id INTEGER PRIMARY KEY, printed_at TEXT NOT NULL, cheque_date TEXT NOT NULL,"
        " amount TEXT NOT NULL, cents INTEGER NOT NULL, words1 TEXT NOT NULL, words2 TEXT NOT NULL,"
        " payee TEXT NOT NULL, place TEXT NOT NULL, bank_name TEXT NOT NULL, layout_file TEXT NOT NULL,"
        " printer TEXT NOT NULL, source TEXT NOT NULL CHECK (source IN ('handed_over', 'typed')))"
        "|CREATE TABLE remittances (number INTEGER PRIMARY KEY, date TEXT NOT NULL, account TEXT NOT NULL,"
        " made_at TEXT NOT NULL)"
        "|CREATE TABLE events (id INTEGER PRIMARY KEY, cheque_id INTEGER NOT NULL REFERENCES cheques (id),"
        " at TEXT NOT NULL, kind TEXT NOT NULL, detail TEXT NOT NULL DEFAULT '',"
        " remittance INTEGER REFERENCES remittances (number), other_id INTEGER REFERENCES cheques (id))"
        "|CREATE INDEX events_cheque ON events (cheque_id, id)"
        "|INSERT INTO cheques VALUES (1, '2026-11-02T10:00:00.000', '02/11/2026', '42.10', 4210, 'L1', 'L2',"
        " 'Zoé', 'Lyon', 'Banque', 'bq_B.txt', 'PDF', 'typed')"
        "|INSERT INTO remittances VALUES (7, '2026-11-03', '', '2026-11-03T08:00:00.000')"
        "|INSERT INTO events VALUES (1, 1, '2026-11-02T10:00:00.000', 'printed', '', NULL, NULL)"
        "|INSERT INTO events VALUES (2, 1, '2026-11-03T08:00:00.000', 'deposited', 'remise 7 du 03/11/2026', 7, NULL)"
        "|PRAGMA user_version = 1");
}

// Built as tst_journalserver, the journal's rules run on a server; what only
// a file has (its checks, its damage, its rights) is the file's own test.
#ifdef ORMELINE_JOURNAL_ON_SERVER
#define FILE_ONLY() QSKIP("a journal file's own")
#else
#define FILE_ONLY()
#endif

} // namespace

class TestJournal : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recordReadsBackEveryText();
    void sentTwiceIsStoredOnce();
    void deliveredTwiceChangesNothing_data();
    void deliveredTwiceChangesNothing();
    void serverAwayWhilePrinting();
    void killedWhileSending();
    void serverRefusesRewrites_data();
    void serverRefusesRewrites();
    void statusChanges_data();
    void statusChanges();
    void filtersAndTotals_data();
    void filtersAndTotals();
    void pagesInEachOrder_data();
    void pagesInEachOrder();
    void migratesVersion1();
    void serverBroughtForwardByItsOwner();
    void movedToTheServerOnce();
    void chequeReadAgain_data();
    void chequeReadAgain();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void interruptedChangeIsTakenBack();
    void readOnlyIsTold_data();
    void readOnlyIsTold();
    void twoWritersLoseNothing();
    void twoSlipsAtOnce_data();
    void twoSlipsAtOnce();
    void slipNumberHeldWhileItPrints();
    void killedWriterLeavesWholeFile();
    void damageFoundByARecord();
    void leftoversAreAsked_data();
    void leftoversAreAsked();
    void csvReadBackByPython_data();
    void csvReadBackByPython();
    void exportAlikeFromFileAndServer();
    void serverAddress_data();
    void serverAddress();
    void iban_data();
    void iban();
    void amounts_data();
    void amounts();

private:
    QString path() const { return m_dir->filePath(JournalFileName); }
    std::unique_ptr<Journal> fourCheques();
    std::unique_ptr<Journal> openJournal()
    {
#ifdef ORMELINE_JOURNAL_ON_SERVER
        return openOnServer(m_server->user());
#else
        auto opened = Journal::open(path(), m_clock);
        if (!opened)
            qWarning() << opened.error();
        return opened ? std::move(std::move(opened).value().journal) : nullptr;
#endif
    }

#ifdef ORMELINE_JOURNAL_ON_SERVER
    std::unique_ptr<Journal> openOnServer(const QString &role)
    {
        const auto address = ServerAddress::parse(m_server->connectionString(role, m_database));
        if (!address) {
            qWarning() << address.error();
            return nullptr;
        }
        auto opened = Journal::openServer(*address, QStringLiteral("Caisse 1"), m_clock);
        if (!opened)
            qWarning() << opened.error();
        return opened ? std::move(opened).value() : nullptr;
    }
    std::unique_ptr<TestServer> m_server;
    QString m_database;
#endif
    std::unique_ptr<QTemporaryDir> m_dir;
    FixedClock m_clock{QDateTime(QDate(2026, 12, 9), QTime(18, 0))};
};

void TestJournal::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
#ifdef ORMELINE_JOURNAL_ON_SERVER
    // A database of its own for each case, its tables made by the owner, as
    // a shop's first opening does; the cases then run as a till.
    m_server = std::make_unique<TestServer>();
    QString why;
    if (!m_server->available(&why)) {
        if (TestServer::required())
            QFAIL(qPrintable(why));
        QSKIP(qPrintable(why));
    }
    m_database = m_server->freshDatabase(&why);
    QVERIFY2(!m_database.isEmpty(), qPrintable(why));
    QVERIFY(openOnServer(m_server->owner()));
#endif
}

void TestJournal::cleanup()
{
#ifdef ORMELINE_JOURNAL_ON_SERVER
    m_server.reset();
#endif
    m_dir.reset();
}

void TestJournal::recordReadsBackEveryText()
{
    const PrintedCheque given = cheque(QStringLiteral("1575.98"), Morning);
    {
        auto journal = openJournal();
        QVERIFY(journal);
        journal->setTill(QStringLiteral("Caisse 1"));
        QVERIFY(journal->record(given));
    }
    auto journal = openJournal(); // read back from the file, not a cache
    QVERIFY(journal);
    const auto page = journal->page({}, {}, {}, 10);
    QVERIFY2(page, qPrintable(page.error()));
    QCOMPARE(page->entries.size(), 1);
    const Entry &e = page->entries.first();
    QCOMPARE(e.cheque.printedAt, given.printedAt);
    QCOMPARE(e.cheque.date, given.date);
    QCOMPARE(e.cheque.amount, given.amount);
    QCOMPARE(e.cheque.wordsLine1, given.wordsLine1);
    QCOMPARE(e.cheque.wordsLine2, given.wordsLine2);
    QCOMPARE(e.cheque.payee, given.payee);
    QCOMPARE(e.cheque.place, given.place);
    QCOMPARE(e.cheque.bankName, given.bankName);
    QCOMPARE(e.cheque.layoutFile, given.layoutFile);
    QCOMPARE(e.cheque.printer, given.printer);
    QCOMPARE(e.cheque.source, AmountSource::HandedOver);
    QCOMPARE(e.cents, 157598);
    QCOMPARE(e.status, Status::Printed);
    QVERIFY(!QUuid::fromString(e.cheque.uuid).isNull());
    QCOMPARE(e.cheque.till, QStringLiteral("Caisse 1"));
    QVERIFY(journal->record(cheque(QStringLiteral("12"), Morning)));
    QVERIFY(!journal->record(cheque(QStringLiteral("12,5"), Morning)));
}

// A record sent again, after an answer that never came, is the same cheque.
void TestJournal::sentTwiceIsStoredOnce()
{
    auto journal = openJournal();
    QVERIFY(journal);
    PrintedCheque given = cheque(QStringLiteral("20"), Morning);
    given.uuid = QStringLiteral("0b7c5e57-93a1-4c3e-9d55-2f7c7a1e0c42");
    const auto first = journal->record(given);
    QVERIFY2(first, qPrintable(first.error()));
    const auto again = journal->record(given);
    QVERIFY2(again, qPrintable(again.error()));
    QCOMPARE(*again, *first);
    PrintedCheque other = given;
    other.uuid.clear();
    QVERIFY(journal->recordHandingOver(other));
    const auto totals = journal->totals({});
    QVERIFY(totals);
    QCOMPARE(totals->count, 1);
    QCOMPARE(totals->unconfirmed, 1);
    const auto history = journal->history(*first);
    QVERIFY(history);
    QCOMPARE(history->size(), 1);
}

// A till's outbox brings each letter again after a stop: the second time
// changes nothing, and an outcome said first stays.
void TestJournal::deliveredTwiceChangesNothing_data()
{
    QTest::addColumn<QString>("outcomes"); // H handed over, P printed, N not printed
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("events");
    QTest::newRow("handed over") << "H" << int(Status::Unconfirmed) << 0;
    QTest::newRow("then printed") << "HP" << int(Status::Printed) << 1;
    QTest::newRow("printed, its handing over lost") << "P" << int(Status::Printed) << 1;
    QTest::newRow("then not printed") << "HN" << int(Status::Cancelled) << 1;
    QTest::newRow("a later outcome") << "HNP" << int(Status::Cancelled) << 1;
}

void TestJournal::deliveredTwiceChangesNothing()
{
    QFETCH(QString, outcomes);
    QFETCH(int, status);
    QFETCH(int, events);
    auto journal = openJournal();
    QVERIFY(journal);
    PrintedCheque given = cheque(QStringLiteral("20"), Morning);
    given.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSet<qint64> ids;
    for (const QChar letter : outcomes) {
        const Journal::Outcome outcome = letter == u'H'   ? Journal::Outcome::HandedOver
                                         : letter == u'P' ? Journal::Outcome::Printed
                                                          : Journal::Outcome::NotPrinted;
        for (int time = 0; time < 2; ++time) {
            const auto id = journal->deliver(given, outcome, Morning.addSecs(5), QStringLiteral("refusé"));
            QVERIFY2(id, qPrintable(id.error()));
            ids.insert(*id);
        }
    }
    QCOMPARE(ids.size(), 1);
    const auto entry = journal->entry(*ids.begin());
    QVERIFY(entry && *entry);
    QCOMPARE(int((*entry)->status), status);
    QCOMPARE((*entry)->cheque.printedAt, Morning);
    QCOMPARE(journal->history(*ids.begin())->size(), events);
    QCOMPARE(journal->totals({})->count + journal->totals({})->cancelled + journal->totals({})->unconfirmed, 1);
}

#ifdef ORMELINE_JOURNAL_ON_SERVER
namespace {
// The server started again whatever the test's outcome.
struct Resumed
{
    const TestServer &server;
    ~Resumed()
    {
        QString why;
        if (!server.resume(&why))
            qWarning("%s", qPrintable(why));
    }
};
} // namespace
#endif

// The server stopped while a till prints: every cheque kept in its outbox,
// the count said, and everything sent once it is back.
void TestJournal::serverAwayWhilePrinting()
{
#ifdef ORMELINE_JOURNAL_ON_SERVER
    QVERIFY(openOnServer(m_server->owner()));
    ScriptedTalk talk;
    talk.confirm(); // the server does not answer
    const auto address = ServerAddress::parse(m_server->connectionString(m_server->user(), m_database));
    JournalRecorder recorder(*address, m_dir->filePath(QStringLiteral("envoi.sqlite")), m_clock, talk);
    recorder.setTill(QStringLiteral("Caisse 2"));
    QSignalSpy waiting(&recorder, &JournalRecorder::waitingChanged);
    QVERIFY(recorder.journal());
    QString why;
    QVERIFY2(m_server->pause(&why), qPrintable(why));
    {
        const Resumed resumed{*m_server};
        for (int i = 1; i <= 20; ++i) {
            const PrintedCheque printed = cheque(QStringLiteral("%1.00").arg(i), Morning.addSecs(i));
            const auto handedOver = recorder.recordHandingOver(printed);
            QVERIFY2(handedOver, qPrintable(handedOver.error()));
            const auto confirmed = recorder.confirmPrinted(*handedOver, printed);
            QVERIFY2(confirmed, qPrintable(confirmed.error()));
            QCOMPARE(*confirmed, 0); // no number from the server yet
        }
        QCOMPARE(waiting.last().first().toInt(), 20);
        QCOMPARE(waitingText(recorder.waiting()), QStringLiteral("20 chèques en attente du serveur"));
        QVERIFY(!recorder.journal());
        QVERIFY2(recorder.unavailable().contains(QStringLiteral("ne répond pas")), qPrintable(recorder.unavailable()));
    }
    QCOMPARE(recorder.sendWaiting(), 0);
    QCOMPARE(waiting.last().first().toInt(), 0);
    QTRY_VERIFY(talk.scriptDone());
    QVERIFY(talk.messages().first().contains(QStringLiteral("ne répond pas")));
    QVERIFY(talk.unexpected().isEmpty());
    Journal *const journal = recorder.journal();
    QVERIFY(journal);
    QStringList amounts;
    QSet<QString> identities;
    QVERIFY(journal->forEach({}, [&](const Entry &entry) {
        amounts << entry.cheque.amount;
        identities.insert(entry.cheque.uuid);
        return entry.status == Status::Printed && entry.cheque.till == QLatin1String("Caisse 2");
    }));
    QCOMPARE(amounts.size(), 20);
    QCOMPARE(amounts.first(), QStringLiteral("1.00"));
    QCOMPARE(amounts.last(), QStringLiteral("20.00"));
    QCOMPARE(identities.size(), 20);
    QCOMPARE(journal->totals({})->count, 20);
    QCOMPARE((*Outbox::open(m_dir->filePath(QStringLiteral("envoi.sqlite"))))->count().value(), 0);
#else
    QSKIP("the server's own");
#endif
}

// A till killed while it sends its outbox sends again when it comes back:
// nothing lost, nothing doubled.
void TestJournal::killedWhileSending()
{
#ifdef ORMELINE_JOURNAL_ON_SERVER
    QVERIFY(openOnServer(m_server->owner()));
    const QString box = m_dir->filePath(QStringLiteral("envoi.sqlite"));
    const QString where = m_server->connectionString(m_server->user(), m_database);
    const int count = 400;
    QCOMPARE(QProcess::execute(QStringLiteral(JOURNAL_WRITER),
                               {box, QStringLiteral("fill"), QString::number(count), QStringLiteral("Caisse 3")}),
             0);
    QProcess sender;
    sender.start(QStringLiteral(JOURNAL_WRITER), {box, QStringLiteral("send"), where});
    QVERIFY(sender.waitForReadyRead(60000));
    sender.kill();
    QVERIFY(sender.waitForFinished(10000));
    const int before = openJournal()->totals({})->count;
    QVERIFY2(before > 0 && before < count, qPrintable(QStringLiteral("%1 sent before the kill").arg(before)));
    QProcess again;
    again.start(QStringLiteral(JOURNAL_WRITER), {box, QStringLiteral("send"), where});
    QVERIFY(again.waitForFinished(120000));
    QVERIFY2(again.exitCode() == 0, again.readAllStandardError().constData());
    auto journal = openJournal();
    QCOMPARE(journal->totals({})->count, count);
    QList<qint64> ids;
    QVERIFY(journal->forEach({}, [&](const Entry &entry) {
        ids << entry.id;
        return true;
    }));
    int events = 0;
    for (const qint64 id : std::as_const(ids))
        events += int(journal->history(id)->size());
    QCOMPARE(events, count);
    QCOMPARE((*Outbox::open(box))->count().value(), 0);
#else
    QSKIP("the server's own");
#endif
}

// What a till may not do, the server itself refuses, whatever program asks.
void TestJournal::serverRefusesRewrites_data()
{
    QTest::addColumn<QString>("statement");
    QTest::newRow("rewrite a cheque") << "UPDATE cheques SET cents = 0";
    QTest::newRow("delete an event") << "DELETE FROM events";
    QTest::newRow("move a cheque's standing") << "UPDATE standing SET kind = 'printed'";
    QTest::newRow("delete a slip") << "DELETE FROM remittances";
    QTest::newRow("empty the notes") << "TRUNCATE notes";
    QTest::newRow("drop the history") << "DROP TABLE events";
}

void TestJournal::serverRefusesRewrites()
{
#ifdef ORMELINE_JOURNAL_ON_SERVER
    QFETCH(QString, statement);
    qint64 deposited = 0;
    {
        auto journal = openJournal();
        QVERIFY(journal);
        const auto id = journal->record(cheque(QStringLiteral("20"), Morning));
        QVERIFY(id);
        deposited = *id;
        QVERIFY(journal->addNote(*id, QStringLiteral("note")));
        QVERIFY(journal->deposit({*id}, QDate(2026, 12, 9), QString()));
    }
    QString why;
    QSqlDatabase till = m_server->connect(m_server->user(), m_database, &why);
    QVERIFY2(till.isOpen(), qPrintable(why));
    QSqlQuery query(till);
    QVERIFY(!query.exec(statement));
    QCOMPARE(query.lastError().nativeErrorCode(), QStringLiteral("42501"));
    auto journal = openJournal();
    QVERIFY(journal);
    const auto totals = journal->totals({});
    QVERIFY(totals);
    QCOMPARE(totals->count, 1);
    QCOMPARE(totals->cents, 2000);
    QCOMPARE((*journal->entry(deposited))->status, Status::Deposited);
#else
    QSKIP("a server's own");
#endif
}

// Each row: the steps on cheques 1 and 2 (both printed), the status of 1
// after them, and the refusal the last step gets (empty: accepted).
void TestJournal::statusChanges_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<qint64>("id"); // the cheque whose status is checked
    QTest::newRow("spoiled") << QStringList{"spoil 1"} << int(Status::Spoiled) << "" << qint64(1);
    QTest::newRow("cancelled") << QStringList{"cancel 1"} << int(Status::Cancelled) << "" << qint64(1);
    QTest::newRow("deposited") << QStringList{"deposit 1"} << int(Status::Deposited) << "" << qint64(1);
    QTest::newRow("deposited cancelled") << QStringList{"deposit 1", "cancel 1"} << int(Status::Deposited)
                                         << "déjà remis en banque (remise 1 du 09/12/2026)" << qint64(1);
    QTest::newRow("deposited spoiled") << QStringList{"deposit 1", "spoil 1"} << int(Status::Deposited) << "déjà remis"
                                       << qint64(1);
    QTest::newRow("deposited twice") << QStringList{"deposit 1", "deposit 1"} << int(Status::Deposited) << "déjà remis"
                                     << qint64(1);
    QTest::newRow("spoiled deposited") << QStringList{"spoil 1", "deposit 1"} << int(Status::Spoiled) << "gâché"
                                       << qint64(1);
    QTest::newRow("cancelled deposited") << QStringList{"cancel 1", "deposit 1"} << int(Status::Cancelled) << "annulé"
                                         << qint64(1);
    QTest::newRow("one bad, none deposited")
        << QStringList{"cancel 2", "deposit 1 2"} << int(Status::Printed) << "n° 2 est annulé" << qint64(1);
    QTest::newRow("unknown") << QStringList{"cancel 9"} << int(Status::Printed) << "n'est pas dans le journal"
                             << qint64(1);
    QTest::newRow("reprint") << QStringList{"spoil 1", "link 1 2"} << int(Status::Spoiled) << "" << qint64(1);
    QTest::newRow("reprint twice") << QStringList{"link 1 2", "link 1 2"} << int(Status::Spoiled)
                                   << "déjà été réimprimé" << qint64(1);
    QTest::newRow("reprint of deposited")
        << QStringList{"deposit 1", "link 1 2"} << int(Status::Deposited) << "déjà remis" << qint64(1);
}

void TestJournal::statusChanges()
{
    QFETCH(QStringList, steps);
    QFETCH(int, status);
    QFETCH(QString, refusal);
    QFETCH(qint64, id);
    auto journal = openJournal();
    QVERIFY(journal);
    QCOMPARE(*journal->record(cheque(QStringLiteral("10.00"), Morning)), 1);
    QCOMPARE(*journal->record(cheque(QStringLiteral("20.00"), Morning)), 2);
    QCOMPARE(*journal->recordHandingOver(cheque(QStringLiteral("30.00"), Morning)), 3);
    QString last;
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        QList<qint64> ids;
        for (const QString &number : words.mid(1))
            ids << number.toLongLong();
        platform::Result<void> done;
        if (words[0] == QLatin1String("spoil"))
            done = journal->markSpoiled(ids[0], QStringLiteral("bourrage"));
        else if (words[0] == QLatin1String("cancel"))
            done = journal->cancel(ids[0], QStringLiteral("pas utilisé"));
        else if (words[0] == QLatin1String("link"))
            done = journal->linkReprint(ids[0], ids[1]);
        else if (words[0] == QLatin1String("confirm"))
            done = journal->confirmPrinted(ids[0]);
        else if (words[0] == QLatin1String("notprinted"))
            done = journal->markNotPrinted(ids[0], QStringLiteral("refusé"));
        else if (const auto made = journal->deposit(ids, QDate(2026, 12, 9), QString()); !made)
            done = made.failure();
        last = done.error();
    }
    QVERIFY2(refusal.isEmpty() ? last.isEmpty() : last.contains(refusal), qPrintable(last));
    const auto one = journal->entry(id);
    QVERIFY(one && *one);
    QCOMPARE(int((*one)->status), status);
    // Counted apart from the money until the printing system has taken it.
    const auto unconfirmed = journal->unconfirmed();
    QVERIFY(unconfirmed);
    const bool threeWaits = id != 3 || status == int(Status::Unconfirmed);
    QCOMPARE(unconfirmed->size(), threeWaits ? 1 : 0);
    if (threeWaits)
        QCOMPARE(unconfirmed->first().id, 3);
    if (id == 3) {
        const auto totals = journal->totals({});
        QVERIFY(totals);
        QCOMPARE(totals->unconfirmed, status == int(Status::Unconfirmed) ? 1 : 0);
        QCOMPARE(totals->count, status == int(Status::Printed) ? 3 : 2);
        QCOMPARE(totals->cancelled, status == int(Status::Cancelled) ? 1 : 0);
        return;
    }
    if (steps.last().startsWith(QLatin1String("link")) && refusal.isEmpty()) {
        QCOMPARE((*one)->replacedBy, 2);
        QCOMPARE((*journal->entry(2))->reprintOf, 1);
    }
    // A refused change leaves no event behind.
    const auto history = journal->history(1);
    QVERIFY(history);
    const int changes = int(std::count_if(steps.begin(), steps.end(), [](const QString &s) {
        return s.endsWith(QLatin1String(" 1")) || s.contains(QLatin1String(" 1 "));
    }));
    QVERIFY(history->size() <= 1 + changes + 1);
    QCOMPARE(history->first().kind, QStringLiteral("imprimé"));
}

// Read through fourCheques().
void TestJournal::filtersAndTotals_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<int>("status");        // -1: every status
    QTest::addColumn<QList<qint64>>("ids"); // newest first
    // What the shop holds, and the spoiled cheque counted apart.
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<int>("spoiled");
    QTest::addColumn<QString>("till");
    const QDate d9(2026, 12, 9), d10(2026, 12, 10), d31(2026, 12, 31);
    QTest::newRow("all") << QDate() << QDate() << "" << -1 << QList<qint64>{4, 3, 2, 1} << qint64(104025) << 1
                         << QString();
    QTest::newRow("one day, midnight on both sides")
        << d9 << d9 << "" << -1 << QList<qint64>{2, 1} << qint64(1000) << 1 << QString();
    QTest::newRow("from a day") << d10 << QDate() << "" << -1 << QList<qint64>{4, 3} << qint64(103025) << 0
                                << QString();
    QTest::newRow("up to a day") << QDate() << d10 << "" << -1 << QList<qint64>{3, 2, 1} << qint64(4025) << 1
                                 << QString();
    QTest::newRow("bank") << QDate() << QDate() << "A" << -1 << QList<qint64>{3, 1} << qint64(4025) << 0 << QString();
    QTest::newRow("status") << QDate() << QDate() << "" << int(Status::Spoiled) << QList<qint64>{2} << qint64(0) << 1
                            << QString();
    QTest::newRow("all three") << d9 << d31 << "B" << int(Status::Printed) << QList<qint64>{4} << qint64(100000) << 0
                               << QString();
    QTest::newRow("till") << QDate() << QDate() << "" << -1 << QList<qint64>{4, 1} << qint64(101000) << 0
                          << QStringLiteral("Caisse 2");
    QTest::newRow("bank and till") << QDate() << QDate() << "A" << -1 << QList<qint64>{3} << qint64(3025) << 0
                                   << QStringLiteral("Caisse 1");
    QTest::newRow("nothing") << d31.addDays(1) << QDate() << "" << -1 << QList<qint64>{} << qint64(0) << 0 << QString();
}

void TestJournal::filtersAndTotals()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, bank);
    QFETCH(int, status);
    QFETCH(QList<qint64>, ids);
    QFETCH(qint64, cents);
    QFETCH(int, spoiled);
    QFETCH(QString, till);
    auto journal = fourCheques();
    QVERIFY(journal);
    Filter filter{from, to, bank, status < 0 ? std::nullopt : std::optional<Status>(Status(status)), till};
    // Read in pages of one, as the window reads its rows.
    QCOMPARE(idsInPages(*journal, filter, {}, 1), ids);
    const auto totals = journal->totals(filter);
    QVERIFY(totals);
    QCOMPARE(totals->count, ids.size() - spoiled);
    QCOMPARE(totals->cents, cents);
    QCOMPARE(totals->spoiled, spoiled);
    // What the bank and till filters offer, whatever the filter.
    QCOMPARE(*journal->bankNames(), (QStringList{"A", "B"}));
    QCOMPARE(*journal->tillNames(), (QStringList{"Caisse 1", "Caisse 2"}));
}

// The four cheques the tables of filters and orders read: 9 Dec 09:30 A
// 10.00, 9 Dec 23:59 B 20.50 (spoiled), 10 Dec 00:00 A 30.25, 31 Dec 12:00 B
// 1000.00 dated 31/01/2026; notes on the first ("Albert") and the third
// ("Zoé"); the second and third printed on "Caisse 1", the others on
// "Caisse 2".
std::unique_ptr<Journal> TestJournal::fourCheques()
{
    auto journal = openJournal();
    PrintedCheque last =
        cheque(QStringLiteral("1000"), QDateTime(QDate(2026, 12, 31), QTime(12, 0)), QStringLiteral("B"));
    last.date = QStringLiteral("31/01/2026");
    const auto by = [&journal](const char *till) {
        journal->setTill(QString::fromUtf8(till));
        return true;
    };
    const bool made =
        journal && by("Caisse 2") && journal->record(cheque(QStringLiteral("10.00"), Morning, QStringLiteral("A"))) &&
        by("Caisse 1") &&
        journal->record(cheque(QStringLiteral("20.50"), QDateTime(QDate(2026, 12, 9), QTime(23, 59, 59, 999)),
                               QStringLiteral("B"))) &&
        journal->record(
            cheque(QStringLiteral("30.25"), QDateTime(QDate(2026, 12, 10), QTime(0, 0)), QStringLiteral("A"))) &&
        by("Caisse 2") && journal->record(last) && journal->markSpoiled(2, QString()) &&
        journal->addNote(1, QStringLiteral("Albert")) && journal->addNote(3, QStringLiteral("Zoé"));
    return made ? std::move(journal) : nullptr;
}

void TestJournal::pagesInEachOrder_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QList<qint64>>("ids");
    const auto row = [](const char *name, SortKey key, bool descending, QList<qint64> ids) {
        QTest::newRow(name) << int(key) << descending << ids;
    };
    row("newest first", SortKey::PrintedAt, true, {4, 3, 2, 1});
    row("oldest first", SortKey::PrintedAt, false, {1, 2, 3, 4});
    row("number", SortKey::Id, true, {4, 3, 2, 1});
    // Year first, not as the text reads; a tie goes by number.
    row("cheque's date", SortKey::ChequeDate, false, {4, 1, 2, 3});
    row("cheque's date, latest first", SortKey::ChequeDate, true, {3, 2, 1, 4});
    // As numbers, not as text ("1000" before "20.50").
    row("amount", SortKey::Amount, false, {1, 2, 3, 4});
    row("bank", SortKey::Bank, false, {1, 3, 2, 4});
    row("payee, all the same", SortKey::Payee, true, {4, 3, 2, 1});
    row("state", SortKey::Standing, false, {2, 1, 3, 4});
    row("note", SortKey::Note, false, {2, 4, 1, 3});
    row("till", SortKey::Till, false, {2, 3, 1, 4});
}

void TestJournal::pagesInEachOrder()
{
    QFETCH(int, key);
    QFETCH(bool, descending);
    QFETCH(QList<qint64>, ids);
    auto journal = fourCheques();
    QVERIFY(journal);
    for (const int size : {1, 3})
        QCOMPARE(idsInPages(*journal, {}, {SortKey(key), descending}, size), ids);
}

void TestJournal::migratesVersion1()
{
    FILE_ONLY();
    const QVariant made = makeVersion1(path());
    QVERIFY2(!made.isValid(), qPrintable(made.toString()));
    {
        auto journal = openJournal();
        QVERIFY(journal);
        const auto old = journal->entry(1);
        QVERIFY(old && *old);
        QCOMPARE((*old)->cheque.payee, QStringLiteral("Zoé"));
        QCOMPARE((*old)->status, Status::Deposited);
        QCOMPARE((*old)->remittance, 7);
        QVERIFY(journal->addNote(1, QStringLiteral("M. Dupré, n° 1234567")));
        QVERIFY(journal->setAccount(QStringLiteral("FR76 3000 6000 0112 3456 7890 189")));
        QVERIFY(journal->record(cheque(QStringLiteral("1.00"), Morning)));
        const auto next = journal->deposit({2}, QDate(2026, 12, 9), QString());
        QVERIFY2(next, qPrintable(next.error()));
        QCOMPARE(next->number, 8);
    }
    QCOMPARE(sqlValue(path(), "PRAGMA user_version").toInt(), 5);
    QCOMPARE(sqlValue(path(), "SELECT count(*) FROM sqlite_master WHERE name = 'cheques_till'").toInt(), 1);
    QVERIFY(sqlValue(path(), "UPDATE cheques SET cents = 0").toString().contains("history is kept"));
    auto journal = openJournal();
    QCOMPARE((*journal->entry(1))->note, QStringLiteral("M. Dupré, n° 1234567"));
    QCOMPARE(*journal->account(), QStringLiteral("FR76 3000 6000 0112 3456 7890 189"));
}

// A server's journal of the previous version: a till may not change its
// tables and is told to have the owner open it; the owner brings it forward.
void TestJournal::serverBroughtForwardByItsOwner()
{
#ifdef ORMELINE_JOURNAL_ON_SERVER
    QString why;
    QSqlDatabase owner = m_server->connect(m_server->owner(), m_database, &why);
    QVERIFY2(owner.isValid(), qPrintable(why));
    QSqlQuery query(owner);
    // As the previous version made it.
    QVERIFY(query.exec(QStringLiteral("DROP INDEX cheques_till")) &&
            query.exec(QStringLiteral("DROP FUNCTION ormeline_changed() CASCADE")) &&
            query.exec(QStringLiteral("ALTER TABLE cheques DROP COLUMN cheque_number, DROP COLUMN cmc7")) &&
            query.exec(QStringLiteral("DELETE FROM journal_schema")) &&
            query.exec(QStringLiteral("INSERT INTO journal_schema (version) VALUES (4)")));
    const auto version = [&query] {
        return query.exec(QStringLiteral("SELECT max(version) FROM journal_schema")) && query.next()
                   ? query.value(0).toInt()
                   : -1;
    };
    const auto refused =
        Journal::openServer(*ServerAddress::parse(m_server->connectionString(m_server->user(), m_database)),
                            QStringLiteral("Caisse 1"), m_clock);
    QVERIFY(!refused);
    QVERIFY2(refused.error().contains(QStringLiteral("rôle propriétaire")), qPrintable(refused.error()));
    QCOMPARE(version(), 4);
    QVERIFY(openOnServer(m_server->owner()));
    QCOMPARE(version(), 5);
    QVERIFY(query.exec(QStringLiteral("SELECT (SELECT count(*) FROM pg_indexes WHERE indexname = 'cheques_till'),"
                                      " (SELECT count(*) FROM pg_trigger WHERE tgname LIKE '%\\_changed')")) &&
            query.next());
    QCOMPARE(query.value(0).toInt(), 1);
    QCOMPARE(query.value(1).toInt(), 4);
    auto till = openJournal();
    QVERIFY(till);
    PrintedCheque read = cheque(QStringLiteral("10.00"), Morning);
    read.chequeNumber = QStringLiteral("0012345");
    QVERIFY(till->record(read));
    QCOMPARE(till->hasChequeNumbers().valueOr(false), true);
#else
    QSKIP("a server's own");
#endif
}

// A cheque read at the till looked for in the journal: filled in before, or
// its chequebook used these three days.
void TestJournal::chequeReadAgain_data()
{
    QTest::addColumn<int>("daysAgo"); // when the recorded cheque was printed
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QString>("read");
    QTest::addColumn<bool>("sameLine");
    QTest::addColumn<bool>("sameChequebook");
    const QString line = QStringLiteral("0012345 001234567890 987654321098");
    QTest::newRow("the same cheque") << 10 << line << line << true << false;
    QTest::newRow("the next cheque of the chequebook")
        << 2 << line << QStringLiteral("0012346 001234567890 987654321098") << false << true;
    QTest::newRow("the chequebook four days ago")
        << 4 << line << QStringLiteral("0012346 001234567890 987654321098") << false << false;
    QTest::newRow("another account of the bank")
        << 0 << line << QStringLiteral("0012346 001234567890 987654321099") << false << false;
    QTest::newRow("a cheque without a line") << 0 << QString() << line << false << false;
}

void TestJournal::chequeReadAgain()
{
    QFETCH(int, daysAgo);
    QFETCH(QString, recorded);
    QFETCH(QString, read);
    QFETCH(bool, sameLine);
    QFETCH(bool, sameChequebook);
    auto journal = openJournal();
    QVERIFY(journal);
    PrintedCheque printed = cheque(QStringLiteral("10.00"), m_clock.now().addDays(-daysAgo));
    printed.cmc7 = recorded;
    printed.chequeNumber = recorded.left(7);
    QVERIFY(journal->record(printed));
    const auto same = journal->withLine(read);
    const auto book = journal->ofChequebook(read, m_clock.now().addDays(-3));
    QVERIFY(same && book);
    QCOMPARE(same->has_value(), sameLine);
    QCOMPARE(book->has_value(), sameChequebook);
    if (sameChequebook)
        QCOMPARE((*book)->cheque.chequeNumber, QStringLiteral("0012345"));
}

// A till's own journal, begun by the first release, moved to the server with
// its whole history; moved again, it adds nothing.
void TestJournal::movedToTheServerOnce()
{
#ifdef ORMELINE_JOURNAL_ON_SERVER
    const QVariant made = makeVersion1(path());
    QVERIFY2(!made.isValid(), qPrintable(made.toString()));
    {
        auto opened = Journal::open(path(), m_clock);
        QVERIFY2(opened, qPrintable(opened.error()));
        Journal &file = *opened->journal;
        file.setTill(QStringLiteral("Caisse 3"));
        QVERIFY(file.record(cheque(QStringLiteral("20.00"), Morning)));
        QVERIFY(file.record(cheque(QStringLiteral("20.00"), Morning.addSecs(60))));
        QVERIFY(file.markSpoiled(2, QStringLiteral("taché"), 3));
        QVERIFY(file.addNote(3, QStringLiteral("M. Dupré")));
        QVERIFY(file.setAccount(QStringLiteral("FR76 3000 6000 0112 3456 7890 189")));
        QVERIFY(file.deposit({3}, QDate(2026, 12, 9), QString()));
    }
    auto server = openJournal();
    QVERIFY(server);
    // Another till's slip is the server's first.
    const auto theirs = server->record(cheque(QStringLiteral("5.00"), Morning));
    QVERIFY(theirs && server->deposit({*theirs}, QDate(2026, 12, 1), QString()));

    const auto moved = server->takeIn(path());
    QVERIFY2(moved, qPrintable(moved.error()));
    QCOMPARE(moved->added, 3);
    QCOMPARE(moved->alreadyThere, 0);
    QVERIFY(!QFile::exists(path()));
    QVERIFY2(moved->keptAs.startsWith(path() + QStringLiteral(".envoyé-")) && QFile::exists(moved->keptAs),
             qPrintable(moved->keptAs));

    QMap<QString, Entry> byAmount;
    QVERIFY(server->forEach({}, [&byAmount](const Entry &entry) {
        byAmount.insert(entry.cheque.amount + QLatin1Char('/') +
                            entry.cheque.printedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")),
                        entry);
        return true;
    }));
    QCOMPARE(byAmount.size(), 4);
    const Entry old = byAmount.value(QStringLiteral("42.10/2026-11-02T10:00:00"));
    QCOMPARE(old.status, Status::Deposited);
    QCOMPARE(old.remittance, 2);
    QCOMPARE(old.cheque.till, QStringLiteral("Caisse 1"));
    const auto oldHistory = server->history(old.id);
    QVERIFY(oldHistory && oldHistory->size() == 2);
    QCOMPARE(oldHistory->at(1).detail, QStringLiteral("remise 2 du 03/11/2026 ; n° 7 sur le bordereau imprimé"));
    const Entry spoiled = byAmount.value(QStringLiteral("20.00/2026-12-09T09:30:00"));
    const Entry reprint = byAmount.value(QStringLiteral("20.00/2026-12-09T09:31:00"));
    QCOMPARE(spoiled.status, Status::Spoiled);
    QCOMPARE(spoiled.replacedBy, reprint.id);
    QCOMPARE(reprint.status, Status::Deposited);
    QCOMPARE(reprint.remittance, 3);
    QCOMPARE(reprint.note, QStringLiteral("M. Dupré"));
    QCOMPARE(reprint.cheque.till, QStringLiteral("Caisse 3"));
    QCOMPARE(*server->account(), QStringLiteral("FR76 3000 6000 0112 3456 7890 189"));

    QVERIFY(QFile::copy(moved->keptAs, path()));
    const auto again = server->takeIn(path());
    QVERIFY2(again, qPrintable(again.error()));
    QCOMPARE(again->added, 0);
    QCOMPARE(again->alreadyThere, 3);
    QCOMPARE(server->census()->cheques, 4);
    QCOMPARE(*server->nextRemittanceNumber(), 4);
#else
    QSKIP("a server's own");
#endif
}

// A journal of a hundred cheques, closed, with one kind of damage done to
// its bytes or its schema behind the program's back.
void TestJournal::damagedFileIsSetAside_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("truncated database") << "truncated";
    // Taken by SQLite for a read-only file: no cheque would ever be recorded.
    QTest::newRow("header: written by a newer SQLite") << "write version";
    QTest::newRow("header: text in UTF-16") << "encoding";
    // Refused by SQLite at every start, for no reason of the user's.
    QTest::newRow("header: unknown schema format") << "schema format";
    // Passes the quick check, then refuses every cheque.
    QTest::newRow("schema refuses a record") << "schema";
}

void TestJournal::damagedFileIsSetAside()
{
    FILE_ONLY();
    QFETCH(QString, damage);
    QByteArray bytes("ceci n'est pas une base de données, rien que du texte\n");
    if (damage != QLatin1String("garbage")) {
        {
            auto journal = openJournal();
            QVERIFY(journal);
            for (int i = 0; i < 100; ++i)
                QVERIFY(journal->record(cheque(QStringLiteral("1.00"), Morning)));
        }
        if (damage == QLatin1String("schema")) {
            // The trigger that keeps history, turned against new cheques:
            // no check reads a trigger.
            const QVariant done = sqlValue(path(), "PRAGMA writable_schema = ON"
                                                   "|UPDATE sqlite_master SET sql = replace(sql, 'BEFORE UPDATE', "
                                                   "'BEFORE INSERT') WHERE name = 'cheques_kept_u'");
            QVERIFY2(!done.isValid(), qPrintable(done.toString()));
        }
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
        QVERIFY(QFile::remove(path()));
        if (damage == QLatin1String("truncated"))
            bytes.truncate(bytes.size() / 2);
        else if (damage == QLatin1String("write version"))
            bytes[18] = 3;
        else if (damage == QLatin1String("encoding"))
            bytes[59] = 2;
        else if (damage == QLatin1String("schema format"))
            bytes[47] = 9;
    }
    for (const QString &name : {path(), path() + ".abîmé-2026-12-09-1800"}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    auto opened = Journal::open(path(), m_clock);
    QVERIFY2(opened, qPrintable(opened.error()));
    // The name taken gets a counter; nothing is overwritten.
    const QString aside = path() + ".abîmé-2026-12-09-1800-2";
    QVERIFY2(opened->notice.contains(aside), qPrintable(opened->notice));
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);
    QVERIFY(opened->journal->record(cheque(QStringLiteral("2.00"), Morning)));
    QCOMPARE(opened->journal->totals({})->count, 1);
    // The new journal is sound: opened again, nothing more is set aside.
    opened = Journal::open(path(), m_clock);
    QVERIFY(opened && opened->notice.isEmpty());
}

// A journal the program may read but not write: said when it opens, not at
// the first cheque, and for what it is.
// A program stopped in the middle of a change made without the log (a
// journal being made): the change is taken back, nothing is set aside.
void TestJournal::interruptedChangeIsTakenBack()
{
    FILE_ONLY();
    {
        auto journal = openJournal();
        QVERIFY(journal);
        for (int i = 0; i < 3; ++i)
            QVERIFY(journal->record(cheque(QStringLiteral("1.00"), Morning)));
    }
    QVERIFY(!sqlValue(path(), "PRAGMA journal_mode = DELETE").toString().contains(QLatin1String("error")));
    // The files as a kill would leave them: pages already written over, the
    // old ones in the rollback journal.
    QTemporaryDir stopped;
    const QString copy = stopped.filePath(JournalFileName);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("half"));
        db.setDatabaseName(path());
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("PRAGMA cache_size = 1")));
        QVERIFY(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
        for (int i = 0; i < 50; ++i)
            QVERIFY(query.exec(QStringLiteral("INSERT INTO settings VALUES ('k%1', hex(randomblob(2000)))").arg(i)));
        for (const QString &suffix : {QString(), QStringLiteral("-journal")})
            QVERIFY(QFile::copy(path() + suffix, copy + suffix));
        query.exec(QStringLiteral("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("half"));
    auto opened = Journal::open(copy, m_clock);
    QVERIFY2(opened, qPrintable(opened.error()));
    QVERIFY2(opened->notice.isEmpty(), qPrintable(opened->notice));
    QCOMPARE(opened->journal->totals({})->count, 3);
    QCOMPARE(int(QDir(stopped.path()).entryList({JournalFileName + QStringLiteral(".ab*")}).size()), 0);
}

void TestJournal::readOnlyIsTold_data()
{
    QTest::addColumn<bool>("fileProtected");
    QTest::addColumn<bool>("folderProtected");
    QTest::newRow("file and folder") << true << true;
    QTest::newRow("file") << true << false;
    QTest::newRow("folder") << false << true;
}

void TestJournal::readOnlyIsTold()
{
    FILE_ONLY();
    QFETCH(bool, fileProtected);
    QFETCH(bool, folderProtected);
    {
        auto journal = openJournal();
        QVERIFY(journal && journal->record(cheque(QStringLiteral("1.00"), Morning)));
    }
    const QFile::Permissions open =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QFile::setPermissions(m_dir->path(), folderProtected ? open & ~(QFile::WriteOwner | QFile::WriteOther) : open);
    QFile::setPermissions(path(), fileProtected ? QFile::ReadOwner | QFile::ReadOther : open);
    QProcess writer;
    // Root ignores permissions: the writer runs as nobody then.
    if (geteuid() == 0) {
        writer.setChildProcessModifier([] {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(3);
        });
    }
    // Opened only: no cheque is needed to find it out.
    writer.start(QStringLiteral(JOURNAL_WRITER), {path(), QStringLiteral("0")});
    QVERIFY(writer.waitForFinished(30000));
    const QString told = QString::fromUtf8(writer.readAllStandardError());
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(writer.exitCode(), 1);
    QVERIFY2(told.contains(QStringLiteral("lecture seule")) || told.contains(QStringLiteral("accès refusé")),
             qPrintable(told));
    QCOMPARE(openJournal()->totals({})->count, 1);
}

// Two programs at once (two tills, on a server): every cheque of each is
// there, each under a number of its own.
void TestJournal::twoWritersLoseNothing()
{
    QVERIFY(openJournal());
#ifdef ORMELINE_JOURNAL_ON_SERVER
    const int each = 200;
    const QString where = m_server->connectionString(m_server->user(), m_database);
    const QStringList first{where, QString::number(each), QStringLiteral("Caisse 1")};
    const QStringList second{where, QString::number(each), QStringLiteral("Caisse 2")};
#else
    const int each = 60;
    const QStringList first{path(), QString::number(each)};
    const QStringList second = first;
#endif
    QProcess one, two;
    one.start(QStringLiteral(JOURNAL_WRITER), first);
    two.start(QStringLiteral(JOURNAL_WRITER), second);
    QVERIFY(one.waitForFinished(120000) && two.waitForFinished(120000));
    QVERIFY2(one.exitCode() == 0, one.readAllStandardError().constData());
    QVERIFY2(two.exitCode() == 0, two.readAllStandardError().constData());
    QSet<QByteArray> ids;
    for (const QByteArray &line : (one.readAllStandardOutput() + two.readAllStandardOutput()).split('\n')) {
        if (!line.isEmpty())
            ids.insert(line);
    }
    QCOMPARE(int(ids.size()), 2 * each);
    QCOMPARE(openJournal()->totals({})->count, 2 * each);
}

// Two tills making their slip at the same moment: each slip its own number,
// the one it was printed with, no cheque on both.
void TestJournal::twoSlipsAtOnce_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<int>("slips");
    QTest::newRow("each its own cheques") << QStringList{"1", "2", "3"} << QStringList{"4", "5", "6"} << 2;
    QTest::newRow("the same cheques") << QStringList{"1", "2", "3"} << QStringList{"3", "4", "5"} << 1;
}

void TestJournal::twoSlipsAtOnce()
{
#ifdef ORMELINE_JOURNAL_ON_SERVER
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(int, slips);
    {
        auto journal = openJournal();
        QVERIFY(journal);
        for (int i = 0; i < 6; ++i)
            QVERIFY(journal->record(cheque(QStringLiteral("10"), Morning)));
    }
    const QString where = m_server->connectionString(m_server->user(), m_database);
    QProcess one, two;
    one.start(QStringLiteral(JOURNAL_WRITER), QStringList{where, "remit", "Caisse 1"} + first);
    two.start(QStringLiteral(JOURNAL_WRITER), QStringList{where, "remit", "Caisse 2"} + second);
    QVERIFY(one.waitForFinished(60000) && two.waitForFinished(60000));
    QCOMPARE(int(one.exitCode() == 0) + int(two.exitCode() == 0), slips);
    // The one left out is refused before its slip prints, never after.
    for (QProcess *till : {&one, &two}) {
        const QByteArray why = till->readAllStandardError();
        QVERIFY2(till->exitCode() == 0 || why.contains("already deposited"), why.constData());
    }
    QSet<QByteArray> numbers{one.readAllStandardOutput().trimmed(), two.readAllStandardOutput().trimmed()};
    numbers.remove(QByteArray());
    QCOMPARE(int(numbers.size()), slips);
    auto journal = openJournal();
    const auto deposited = journal->totals({{}, {}, {}, Status::Deposited});
    QVERIFY(deposited);
    QCOMPARE(deposited->count, slips == 2 ? 6 : 3);
    for (const QByteArray &number : numbers)
        QVERIFY2(number == "1" || number == "2", number.constData());
#else
    QSKIP("a server's own");
#endif
}

// While one till's slip prints, its number is its own: another till asking
// is refused once it has waited, then gets the next number; a slip given up
// leaves no gap.
void TestJournal::slipNumberHeldWhileItPrints()
{
#ifdef ORMELINE_JOURNAL_ON_SERVER
    auto first = openJournal();
    auto second = openJournal();
    QVERIFY(first && second);
    QVERIFY(first->record(cheque(QStringLiteral("10"), Morning)));
    {
        auto given = first->takeRemittanceTurn();
        QVERIFY(given);
        QCOMPARE(given->number(), 1);
    }
    auto turn = first->takeRemittanceTurn();
    QVERIFY(turn);
    QCOMPARE(turn->number(), 1);
    const auto refused = second->takeRemittanceTurn(200);
    QVERIFY(!refused);
    QVERIFY2(refused.error().contains(QStringLiteral("une autre caisse imprime un bordereau")),
             qPrintable(refused.error()));
    QCOMPARE(first->deposit({1}, QDate(2026, 12, 9), QString())->number, 1);
    {
        const auto done = std::move(turn);
    }
    const auto next = second->takeRemittanceTurn(200);
    QVERIFY2(next, qPrintable(next.error()));
    QCOMPARE(next->number(), 2);
#else
    QSKIP("a server's own");
#endif
}

// The journal damaged under the program during the day (a failing disk): the
// next cheque finds it out, and is written down in a new journal.
void TestJournal::damageFoundByARecord()
{
    FILE_ONLY();
    ScriptedTalk talk;
    JournalRecorder recorder(path(), m_clock, talk);
    recorder.setTill(QStringLiteral("Caisse 2"));
    QVERIFY2(recorder.journal(), qPrintable(recorder.unavailable()));
    for (const char *amount : {"10.00", "20.00"}) {
        const auto written = recorder.recordHandingOver(cheque(QString::fromLatin1(amount), Morning));
        QVERIFY(written && recorder.confirmPrinted(*written, cheque(QString::fromLatin1(amount), Morning)));
    }
    // Another connection's change makes the program read the file again,
    // whose pages past the first are then overwritten.
    const QVariant moved = sqlValue(path(), "PRAGMA wal_checkpoint(TRUNCATE)|PRAGMA user_version = 3");
    QVERIFY2(!moved.isValid(), qPrintable(moved.toString()));
    QByteArray bytes;
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(4096));
        QVERIFY(file.write(QByteArray(int(file.size()) - 4096, '\xff')) > 0);
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    talk.confirm();
    const PrintedCheque third = cheque(QStringLiteral("30.00"), Morning);
    const auto written = recorder.recordHandingOver(third);
    QVERIFY2(written, qPrintable(written.error()));
    QVERIFY(recorder.confirmPrinted(*written, third));
    const auto page = recorder.journal()->page({}, {}, {}, 10);
    QVERIFY(page);
    QCOMPARE(page->entries.size(), 1);
    QCOMPARE(page->entries.first().cheque.amount, QStringLiteral("30.00"));
    QCOMPARE(int(page->entries.first().status), int(Status::Printed));
    // The new journal keeps the till's name too.
    QCOMPARE(page->entries.first().cheque.till, QStringLiteral("Caisse 2"));
    // Told once back in the event loop, never in the middle of a print.
    QVERIFY(talk.messages().isEmpty());
    QTRY_COMPARE(talk.messages().size(), 1);
    const QString aside = path() + QStringLiteral(".abîmé-2026-12-09-1800");
    QVERIFY2(talk.messages().first().contains(aside), qPrintable(talk.messages().first()));
    // Closed before it was renamed, its log played in: the damaged pages are
    // as they were.
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll().mid(4096), bytes.mid(4096));
}

// A program stopped between a cheque's hand-over and its confirmation: at
// the next start the user says whether it came out, once.
void TestJournal::leftoversAreAsked_data()
{
    QTest::addColumn<bool>("out");
    QTest::addColumn<int>("status");
    QTest::newRow("it came out") << true << int(Status::Printed);
    QTest::newRow("it did not") << false << int(Status::Cancelled);
}

void TestJournal::leftoversAreAsked()
{
    FILE_ONLY();
    QFETCH(bool, out);
    QFETCH(int, status);
    {
        auto journal = openJournal();
        QVERIFY(journal);
        PrintedCheque left = cheque(QStringLiteral("401.01"), QDateTime(m_clock.today(), QTime(10, 42)));
        left.bankName = QStringLiteral("Banque de Test");
        QCOMPARE(*journal->recordHandingOver(left), 1);
        // Another copy of the program may be printing this one now.
        QCOMPARE(*journal->recordHandingOver(cheque(QStringLiteral("5.00"), m_clock.now().addSecs(-5))), 2);
    }
    ScriptedTalk talk;
    out ? talk.yes() : talk.no();
    JournalRecorder recorder(path(), m_clock, talk);
    QSignalSpy settled(&recorder, &JournalRecorder::settled);
    recorder.startOpening();
    QVERIFY(settled.wait(10000));
    QCOMPARE(talk.seen().size(), 1);
    QCOMPARE(talk.seen().first().message,
             QStringLiteral("Ormeline s'est arrêté pendant l'impression d'un chèque.\n\n"
                            "Le chèque de 401,01\u00a0€ sur Banque de Test, à 10 h 42, est-il sorti ?"));
    QVERIFY(talk.unexpected().isEmpty());
    Journal &journal = *recorder.journal();
    QCOMPARE(int((*journal.entry(1))->status), status);
    QCOMPARE(int((*journal.entry(2))->status), int(Status::Unconfirmed));
    // Asked once: the next start asks nothing.
    ScriptedTalk later;
    JournalRecorder again(path(), m_clock, later);
    QSignalSpy quiet(&again, &JournalRecorder::opened);
    again.startOpening();
    QVERIFY(quiet.wait(10000));
    QCoreApplication::processEvents();
    QVERIFY(later.seen().isEmpty());
}

void TestJournal::killedWriterLeavesWholeFile()
{
    FILE_ONLY();
    QVERIFY(openJournal());
    QProcess writer;
    writer.start(QStringLiteral(JOURNAL_WRITER), {path(), QStringLiteral("100000")});
    QVERIFY(writer.waitForStarted());
    // Killed once it has recorded, in the middle of its next records.
    QVERIFY(writer.waitForReadyRead(20000));
    QTest::qWait(300);
    writer.kill();
    QVERIFY(writer.waitForFinished());
    QCOMPARE(sqlValue(path(), "PRAGMA quick_check").toString(), QStringLiteral("ok"));
    auto journal = openJournal();
    QVERIFY(journal);
    const auto totals = journal->totals({});
    QVERIFY(totals->count > 0);
    // Each cheque whole, with its event: counts and sums agree.
    QCOMPARE(totals->cents, qint64(totals->count) * 1050);
    QCOMPARE(journal->totals({QDate(), QDate(), QString(), Status::Printed})->count, totals->count);
}

// Cheque 1 with the texts `typed` gives (FIELD|TEXT over the usual ones),
// cheque 2 as usual, `steps` done to cheque 1 (STEP|TEXT); each of `read` is
// LINE|COLUMN|TEXT, a field as Python's csv module reads the file back.
void TestJournal::csvReadBackByPython_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("read");
    QTest::newRow("as printed") << QStringList{} << QStringList{} << QStringList{"1|N°|1",
                                                                                 "1|Imprimé le|09/12/2026 09:30",
                                                                                 "1|Devise|EUR",
                                                                                 "1|Source|facturation",
                                                                                 "1|Imprimante|Bureau\"2\"",
                                                                                 "2|Montant|0,05"};
    QTest::newRow("separators, quotes, line breaks")
        << QStringList{"place|ligne 1\nligne 2", "bank|B;\"C\""}
        << QStringList{"note|chèque n° 0012 ; Mme Müller", "deposit"}
        << QStringList{"1|Lieu|ligne 1\nligne 2", "1|Banque|B;\"C\"", "1|Note|chèque n° 0012 ; Mme Müller",
                       "1|Statut|remis",          "1|Remise|1",       "1|Date de remise|10/12/2026"};
    QTest::newRow("formulas kept as text")
        << QStringList{"payee|=A1+A2", "place|+33 6 12 34 56 78", "bank|\t=1", "printer|\r=1"}
        << QStringList{"note|-10 % de remise", "cancel|@SOMME(A1)"}
        << QStringList{"1|Ordre|'=A1+A2",    "1|Lieu|'+33 6 12 34 56 78",  "1|Banque|'\t=1",
                       "1|Imprimante|'\r=1", "1|Note|'-10 % de remise",    "1|Motif|'@SOMME(A1)",
                       "1|Montant|1575,98",  "1|Date du chèque|09/12/2026"};
    QTest::newRow("read at the till") << QStringList{"number|0012345", "cmc7|0012345 001234567890 987654321098"}
                                      << QStringList{}
                                      << QStringList{"1|N° de chèque|0012345",
                                                     "1|Ligne CMC7|0012345 001234567890 987654321098",
                                                     "2|N° de chèque|", "2|Ligne CMC7|"};
    QTest::newRow("spoiled and reprinted")
        << QStringList{} << QStringList{"spoil|mal imprimé", "reprint"}
        << QStringList{"1|Statut|gâché", "1|Motif|mal imprimé", "1|Remplacé par|2", "1|Remplace|", "2|Statut|imprimé",
                       "2|Motif|",       "2|Remplacé par|",     "2|Remplace|1"};
}

void TestJournal::csvReadBackByPython()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, read);
    auto journal = openJournal();
    QVERIFY(journal);
    PrintedCheque first = cheque(QStringLiteral("1575.98"), Morning);
    const QHash<QString, QString *> typedInto{{"payee", &first.payee},         {"place", &first.place},
                                              {"bank", &first.bankName},       {"printer", &first.printer},
                                              {"number", &first.chequeNumber}, {"cmc7", &first.cmc7}};
    for (const QString &field : typed)
        *typedInto.value(field.section(QLatin1Char('|'), 0, 0)) = field.section(QLatin1Char('|'), 1);
    QVERIFY(journal->record(first));
    QVERIFY(journal->record(cheque(QStringLiteral("0.05"), Morning.addSecs(60))));
    for (const QString &step : steps) {
        const QString kind = step.section(QLatin1Char('|'), 0, 0);
        const QString text = step.section(QLatin1Char('|'), 1);
        const bool done = kind == "note"      ? journal->addNote(1, text).ok()
                          : kind == "spoil"   ? journal->markSpoiled(1, text).ok()
                          : kind == "cancel"  ? journal->cancel(1, text).ok()
                          : kind == "reprint" ? journal->linkReprint(1, 2).ok()
                                              : journal->deposit({1}, QDate(2026, 12, 10), QString()).ok();
        QVERIFY2(done, qPrintable(step));
    }
    const QString csv = m_dir->filePath(QStringLiteral("export.csv"));
    QCOMPARE(*exportCsv(*journal, {}, csv), 2);
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,json,sys\n"
                                 "raw=open(sys.argv[1],'rb').read()\n"
                                 "assert raw.startswith(b'\\xef\\xbb\\xbf')\n"
                                 "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline=''),"
                                 "delimiter=';'))\n"
                                 "print(json.dumps(rows))"),
                  csv});
    QVERIFY(python.waitForFinished(30000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    QCOMPARE(rows.size(), 3);
    const auto row = [&](int i) {
        QStringList fields;
        for (const QJsonValue &v : rows[i].toArray())
            fields << v.toString();
        return fields;
    };
    // The accountants' scripts read the first fourteen by position.
    QCOMPARE(row(0),
             (QStringList{"N°",           "Imprimé le", "Date du chèque", "Montant",      "Devise",         "Banque",
                          "Ordre",        "Lieu",       "Statut",         "Remise",       "Date de remise", "Note",
                          "Source",       "Imprimante", "Motif",          "Remplacé par", "Remplace",       "Caisse",
                          "N° de chèque", "Ligne CMC7"}));
    // Cheque 1 is printed first: the export lists the oldest first.
    for (const QString &expected : read) {
        const QStringList parts = expected.split(QLatin1Char('|'));
        QCOMPARE(row(parts[0].toInt()).value(int(row(0).indexOf(parts[1])), "(absent)"), parts[2]);
    }
}

// The accountant gets the same list whether the shop kept its journal in a
// file or on the server: the same bytes, but for the till that printed each
// cheque.
void TestJournal::exportAlikeFromFileAndServer()
{
#ifdef ORMELINE_JOURNAL_ON_SERVER
    auto server = openJournal();
    auto opened = Journal::open(path(), m_clock);
    QVERIFY2(opened, qPrintable(opened.error()));
    Journal &file = *opened->journal;
    for (Journal *journal : {server.get(), &file}) {
        QVERIFY(journal->record(cheque(QStringLiteral("1575.98"), Morning)));
        QVERIFY(journal->record(cheque(QStringLiteral("12"), Morning.addSecs(60), QStringLiteral("Banque d'essai"))));
        QVERIFY(journal->record(cheque(QStringLiteral("0.01"), Morning.addSecs(120))));
        QVERIFY(journal->addNote(1, QStringLiteral("=SOMME(A1:A9) ; « note »")));
        QVERIFY(journal->markSpoiled(2, QStringLiteral("mal imprimé"), 3));
        QVERIFY(journal->deposit({1}, QDate(2026, 12, 10), QStringLiteral("FR76")));
    }
    const QString fromServer = m_dir->filePath(QStringLiteral("serveur.csv"));
    const QString fromFile = m_dir->filePath(QStringLiteral("fichier.csv"));
    QCOMPARE(*exportCsv(*server, {}, fromServer), 3);
    QCOMPARE(*exportCsv(file, {}, fromFile), 3);
    QFile a(fromServer), b(fromFile);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QList<QByteArray> serverLines = a.readAll().split('\n');
    const QList<QByteArray> fileLines = b.readAll().split('\n');
    QCOMPARE(serverLines.size(), fileLines.size());
    for (qsizetype i = 0; i < serverLines.size(); ++i) {
        // The till's column, before the two of a cheque read at the till.
        if (i > 0 && !serverLines[i].isEmpty())
            QVERIFY2(serverLines[i].endsWith(";Caisse 1;;\r"), serverLines[i].constData());
        QCOMPARE(QByteArray(serverLines[i]).replace(";Caisse 1;;\r", ";;;\r"), fileLines[i]);
    }
#else
    QSKIP("a server's own");
#endif
}

// The shared journal's address as a shop types it, and what libpq is given.
void TestJournal::serverAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("options"); // what libpq gets; empty when refused
    QTest::addColumn<QString>("refusal"); // part of the reason
    QTest::newRow("URI") << "postgresql://caisse@serveur/ormeline?sslmode=require"
                         << "host='serveur' dbname='ormeline' user='caisse' sslmode='require'"
                         << "";
    QTest::newRow("URI, port, short scheme") << "postgres://serveur:5433/ormeline"
                                             << "host='serveur' port='5433' dbname='ormeline'"
                                             << "";
    QTest::newRow("URI, escaped name") << "postgresql://serveur/ma%20base"
                                       << "host='serveur' dbname='ma base'"
                                       << "";
    QTest::newRow("URI, the server's own socket") << "postgresql:///ormeline?host=/var/run/postgresql"
                                                  << "dbname='ormeline' host='/var/run/postgresql'"
                                                  << "";
    QTest::newRow("service") << "  service=ormeline  "
                             << "service='ormeline'"
                             << "";
    QTest::newRow("pairs, quoted") << "host = serveur dbname='ma base' application_name='l\\'atelier'"
                                   << "host='serveur' dbname='ma base' application_name='l\\'atelier'"
                                   << "";
    QTest::newRow("password in a URI") << "postgresql://caisse:secret@serveur/ormeline"
                                       << ""
                                       << "mot de passe";
    QTest::newRow("password in the pairs") << "service=ormeline password=secret"
                                           << ""
                                           << "mot de passe";
    QTest::newRow("password in the query") << "postgresql://serveur/ormeline?password=secret"
                                           << ""
                                           << "mot de passe";
    QTest::newRow("unknown option") << "service=ormeline sslmod=require"
                                    << ""
                                    << "« sslmod »";
    QTest::newRow("no equals sign") << "serveur ormeline"
                                    << ""
                                    << "aucun « = »";
    QTest::newRow("quote not closed") << "dbname='ormeline"
                                      << ""
                                      << "guillemet";
    QTest::newRow("a semicolon") << "dbname=a;b"
                                 << ""
                                 << "« ; »";
    QTest::newRow("empty") << "   "
                           << ""
                           << "vide";
}

void TestJournal::serverAddress()
{
    FILE_ONLY();
    QFETCH(QString, typed);
    QFETCH(QString, options);
    QFETCH(QString, refusal);
    const platform::Result<ServerAddress> address = ServerAddress::parse(typed);
    if (!refusal.isEmpty()) {
        QVERIFY(!address);
        QVERIFY2(address.error().contains(refusal), qPrintable(address.error()));
        return;
    }
    QVERIFY2(address, qPrintable(address.error()));
    QCOMPARE(address->options(), options);
    QCOMPARE(address->text(), typed.trimmed());
}

void TestJournal::iban_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QString>("problem"); // part of the message; empty: sound
    QTest::newRow("French, grouped") << "FR76 3000 6000 0112 3456 7890 189"
                                     << "";
    QTest::newRow("French, lower case, no blanks") << "fr7630006000011234567890189"
                                                   << "";
    QTest::newRow("German") << "DE89 3704 0044 0532 0130 00"
                            << "";
    QTest::newRow("British, letters inside") << "GB82 WEST 1234 5698 7654 32"
                                             << "";
    QTest::newRow("Belgian, shortest") << "BE68 5390 0754 7034"
                                       << "";
    QTest::newRow("wrong check digit") << "FR77 3000 6000 0112 3456 7890 189"
                                       << "contrôle";
    QTest::newRow("two digits swapped") << "FR76 3000 6000 0112 3456 7890 198"
                                        << "contrôle";
    QTest::newRow("French, one short") << "FR76 3000 6000 0112 3456 7890 18"
                                       << "compte 27";
    QTest::newRow("too short") << "FR76 3000"
                               << "15 à 34";
    QTest::newRow("not a letter") << "FR76-3000-6000-0112-3456-7890-189"
                                  << "lettres et des chiffres";
    QTest::newRow("accented letter") << "FR76 3000 6000 0112 3456 7890 18É"
                                     << "lettres et des chiffres";
    QTest::newRow("digits first") << "7630 0060 0001 1234 5678 9018 9"
                                  << "code du pays";
    QTest::newRow("empty") << "  "
                           << "vide";
}

void TestJournal::iban()
{
    FILE_ONLY();
    QFETCH(QString, iban);
    QFETCH(QString, problem);
    const std::optional<QString> found = ibanProblem(iban);
    if (problem.isEmpty())
        QVERIFY2(!found, qPrintable(found.value_or(QString())));
    else
        QVERIFY2(found && found->contains(problem), qPrintable(found.value_or(QStringLiteral("(accepté)"))));
}

void TestJournal::amounts_data()
{
    QTest::addColumn<QString>("figures");
    QTest::addColumn<qint64>("cents"); // -1: not an amount
    QTest::addColumn<QString>("french");
    QTest::newRow("cents") << "1575.98" << qint64(157598) << "1 575,98 €";
    QTest::newRow("one decimal") << "0.5" << qint64(50) << "0,50 €";
    QTest::newRow("whole") << "1000000" << qint64(100000000) << "1 000 000,00 €";
    QTest::newRow("below a thousand") << "999.99" << qint64(99999) << "999,99 €";
    QTest::newRow("beyond a double's digits")
        << "123456789012345.67" << qint64(12345678901234567) << "123 456 789 012 345,67 €";
    QTest::newRow("three decimals") << "1.005" << qint64(-1) << "";
    QTest::newRow("comma") << "1,50" << qint64(-1) << "";
    QTest::newRow("point alone") << "1." << qint64(-1) << "";
    QTest::newRow("negative") << "-1.00" << qint64(-1) << "";
    QTest::newRow("empty") << "" << qint64(-1) << "";
}

void TestJournal::amounts()
{
    FILE_ONLY();
    QFETCH(QString, figures);
    QFETCH(qint64, cents);
    QFETCH(QString, french);
    QCOMPARE(centsOf(figures).value_or(-1), cents);
    if (cents >= 0)
        QCOMPARE(frenchEuros(cents), QString(french).replace(QLatin1Char(' '), QChar(0x00A0)));
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
