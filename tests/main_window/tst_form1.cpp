#include "calibration/caischq3.h"
#include "calibration/readerwindow.h"
#include "cheque_reader/serialreader.h"
#include "cheque_reader/ties.h"
#include "journal/chequerecorder.h"
#include "journal/journal.h"
#include "layout_editor/form2.h"
#include "layout_editor/placementview.h"
#include "main_window/chequesession.h"
#include "main_window/form1.h"
#include "main_window/pendingcheque.h"
#include "main_window/program.h"
#include "main_window/settings.h"
#include "main_window/workingfolder.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/printingsystem.h"
#include "prompt_dialog/form97talk.h"
#include "support/fakes.h"
#include "support/globals.h"
#include "support/layoutbytes.h"
#include "support/modal.h"
#include "support/pgserver.h"
#include "support/ptypair.h"
#include "support/workingfolder.h"
#include "window_services/textfield.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using main_window::ChequeSession;
using main_window::Form1;

namespace {

QByteArray redBitmap()
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The program as main() puts it together, printing on a recording.
struct Program
{
    // Starts it and shows the window, as main() does.
    void start()
    {
        session.startUp();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The printers are asked for once the window is painted; what prints
        // waits for them.
        QTRY_VERIFY(window.findChild<QComboBox *>(QStringLiteral("CbPrinters"))->isEnabled());
    }

    FixedClock clock;
    MemoryRecorder recorder;
    FakePrinting printing;
    prompt_dialog::Form97Talk talk;
    main_window::Program program{{clock, printing, talk, recorder}};
    ChequeSession &session = program.session();
    Form1 &window = program.window();
};

QColor middleOf(const QToolButton *button)
{
    const QImage image = button->icon().pixmap(QSize(100, 40)).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

// The main window driven as a person would: one test per journey.
class TestForm1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void windowShowsTheChequeAndItsTexts();
    void bankButtonsShowTheBanks();
    void fromHandOverToPaper();
    void exitKeepsWhatWasTyped_data();
    void exitKeepsWhatWasTyped();
    void parameterModeAndBack();
    void editABank();
    void createABank();
    void placeABankOnItsCheque();
    void printerSetUp_data();
    void printerSetUp();
    void calibrateFromTheSetUpWindow();
    void cancelKeepsTheAmountAndNoChequeWithoutOne();
    void windowFirstThenPrinters();
    void journalLookedAtOncePainted();
    void startUpMessageStaysInFront();
    void serverAwayChequesWait();
    void sharedJournalSetUp();
    void readerKeysReachNoField_data();
    void readerKeysReachNoField();
    void chequebookTiedToItsBank();
    void chequeReadWarnsFromTheJournal();
    void serialReaderSetUp();
    void sendTheTillsJournal();

private:
    std::optional<WorkingFolder> m_folder;
    std::optional<DialogWatchdog> m_watchdog;
};

void TestForm1::init()
{
    resetGlobals();
    m_folder.emplace();
    m_watchdog.emplace();
}

void TestForm1::cleanup()
{
    QVERIFY2(m_watchdog->unanswered().isEmpty(),
             qPrintable(QStringLiteral("unexpected dialog: ") + m_watchdog->unanswered().join(QStringLiteral(" | "))));
    m_watchdog.reset();
    m_folder.reset();
}

void TestForm1::windowShowsTheChequeAndItsTexts()
{
    m_folder->write(main_window::SettingsFileName, " 3 \r\n-2 \r\nFranc\r\nsou\r\nGarage Mo\xeftessier\r\nAlbi\r\n");
    Program program;
    Form1 &form = program.window;
    program.start();
    QCOMPARE(form.windowTitle(), QStringLiteral("Ormeline"));
    QStringList texts;
    for (const QLabel *label : form.findChildren<QLabel *>())
        texts << label->text();
    for (const char *expected :
         {"Payer contre ce chèque", "€", "à", "le", "Payable en France", "Compte", "Chéque à rédiger en Euros",
          "Edition des Chèques", "Choix de l'Imprimante",
          "Choisissez dans la liste ci-dessus l'imprimante standard que vous utiliserez pour imprimer les chèques.  "
          "Ne pas sélectionner l'imprimante ticket !",
          "Ensuite cliquez sur le bouton 'Outils' ci contre pour tester l'imprimante choisie :",
          "Cliquez ci-dessous sur un des icones correpondant à la banque de votre client, si vous ne la trouvez pas "
          "choisissez un des des positionnement génériques  (Lieu en dessous de la date ou lieu à gauche de la date)",
          "Cliquez sur 'paramètres' puis sur un icone 'Banque' pour modifier le position des zones d'impression si "
          "necessaire.",
          "Outils permet de regler l'impression de chèques sur votre imprimante."}) {
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    }
    QCOMPARE(form.Frame1->title(), QStringLiteral("Première Installation"));
    QCOMPARE(form.size(), QSize(platform::twipsToPixels(15360), platform::twipsToPixels(11070)));
    QCOMPARE(form.command4->text(), QStringLiteral("paramètres"));
    QCOMPARE(form.bt_out->text(), QStringLiteral("Outils"));

    // The cheque reads from top to bottom as a real one.
    const auto top = [&form](QWidget *w) { return w->mapTo(&form, QPoint(0, 0)).y(); };
    QVERIFY(top(form.Text3) < top(form.Text10));
    QVERIFY(top(form.Text10) < top(form.Text8));
    QVERIFY(top(form.Text8) < top(form.Text7));
    QCOMPARE(top(form.Text7), top(form.Text4));
    QVERIFY(form.text1->mapTo(&form, QPoint(0, 0)).x() > form.Text10->mapTo(&form, QPoint(0, 0)).x());
    QVERIFY(form.text1->isReadOnly());
    for (QLineEdit *hidden : {form.Text2, form.Text5, form.Text6, form.Text9, form.Text11})
        QVERIFY(!hidden->isVisible());

    // What start-up read is what the fields show.
    QCOMPARE(form.Text8->text(), QStringLiteral("Garage Moïtessier"));
    QCOMPARE(form.Text7->text(), QStringLiteral("Albi"));
    QCOMPARE(form.Text4->text(), QStringLiteral("07/03/2026"));
    QCOMPARE(form.Text5->text(), QStringLiteral(" 3 "));
    QCOMPARE(form.Text9->text(), QStringLiteral("Franc"));
    QVERIFY(!form.Frame1->isVisible());
    QVERIFY(form.Timer1->isActive());
}

void TestForm1::bankButtonsShowTheBanks()
{
    m_folder->write(QStringLiteral("bq_A.txt"), layoutBytes("Cr\xe9"
                                                            "dit du Sud"));
    m_folder->write(QStringLiteral("bq_A.bmp"), redBitmap());
    m_folder->write(QStringLiteral("bq_B.txt"), layoutBytes("Sans image"));
    m_folder->write(QStringLiteral("bq_C.txt"), QByteArray()); // no first line
    m_folder->write(QStringLiteral("bq_C.bmp"), redBitmap());
    m_folder->write(QStringLiteral("bq_D.txt"), layoutBytes("Banque D"));
    m_folder->write(QStringLiteral("bq_D.bmp"), "not a picture");
    Program program;
    program.start();
    const auto &buttons = program.window.bt_banq;
    const int columns[] = {300, 2310, 4320, 6330, 8340};
    const int rows[] = {7530, 8460, 9390};
    for (int i = 0; i < 15; ++i) {
        QCOMPARE(buttons[i]->geometry(),
                 QRect(platform::twipsToPixels(columns[i % 5]), platform::twipsToPixels(rows[i / 5]),
                       platform::twipsToPixels(1980), platform::twipsToPixels(915)));
    }
    QCOMPARE(buttons[0]->text(), QStringLiteral("Crédit du Sud"));
    QCOMPARE(buttons[1]->text(), QStringLiteral("Sans image"));
    QCOMPARE(buttons[2]->text(), QString());
    QCOMPARE(buttons[3]->text(), QStringLiteral("Banque D"));
    QVERIFY(buttons[4]->icon().isNull());
    // The bank's own picture where it has one and its layout reads; the
    // default one otherwise.
    QCOMPARE(middleOf(buttons[0]), QColor(Qt::red));
    for (int i : {1, 2, 3}) {
        QVERIFY(!buttons[i]->icon().isNull());
        QVERIFY(middleOf(buttons[i]) != QColor(Qt::red));
    }
}

void TestForm1::fromHandOverToPaper()
{
    m_folder->write(QStringLiteral("bq_A.txt"), layoutBytes("Banque"));
    m_folder->write(main_window::PendingChequeFileName, QByteArray(400, ' ') + "     1575.98        ");
    Program program;
    QSignalSpy ended(&program.session, &ChequeSession::programEnded);
    program.start();
    Form1 &form = program.window;
    QCOMPARE(form.text1->text(), QStringLiteral("1575.98"));
    QCOMPARE(form.Text3->text().trimmed() + QLatin1Char(' ') + form.Text10->text().trimmed(),
             QStringLiteral("MILLE CINQ CENT SOIXANTE QUINZE EUROS ET QUATRE VINGT DIX HUIT CENTIMES"));
    // The second line reads from its start.
    QCOMPARE(form.Text10->cursorPosition(), 0);

    QString question;
    QString offered;
    answerNextPrompt(
        [&offered](prompt_dialog::Form97 *dialog) {
            offered = dialog->Text2->text();
            QTest::keyClicks(dialog->Text2, QStringLiteral("30"));
            QTest::keyClick(dialog->Text2, Qt::Key_Return);
        },
        &question);
    QTest::mouseClick(form.text1, Qt::LeftButton);
    QCOMPARE(question, QStringLiteral("Entrez le montant du chèque ?"));
    QCOMPARE(offered, QStringLiteral("1575.98"));
    QCOMPARE(form.text1->text(), QStringLiteral("30.00"));
    QCOMPARE(form.Text2->text(), QStringLiteral("TRENTE EUROS"));
    QCOMPARE(form.Text3->text().trimmed(), QStringLiteral("TRENTE EUROS"));

    QTest::keyClick(form.Text8, Qt::Key_A, Qt::ControlModifier);
    typeInto(form.Text8, QStringLiteral("Boulangerie Éloïse"));
    QTest::mouseClick(form.bt_banq[0], Qt::LeftButton);
    const QStringList calls = program.printing.surface().printingCalls();
    QVERIFY(calls.contains(QStringLiteral("printText(****30.00 €)")));
    QVERIFY(calls.contains(QStringLiteral("printText(Boulangerie Éloïse)")));
    QVERIFY(calls.contains(QStringLiteral("printText(07/03/2026)")));
    QCOMPARE(program.printing.surface().documentsEnded(), 1);
    // Handed over without the stay-open flag: printed, the program ends.
    QCOMPARE(ended.count(), 1);
}

void TestForm1::exitKeepsWhatWasTyped_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("exit button") << false;
    QTest::newRow("close box") << true;
}

void TestForm1::exitKeepsWhatWasTyped()
{
    QFETCH(bool, closeBox);
    m_folder->write(main_window::SettingsFileName, "2\r\n-3\r\n\r\n\r\nAncien\r\nN\xeemes\r\n");
    Program program;
    program.start();
    Form1 &form = program.window;
    QTest::keyClicks(form.Text8, QStringLiteral(" & Fils"));
    QTest::keyClick(form.Text7, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form.Text7, QStringLiteral("Arles"));
    if (closeBox)
        QVERIFY(form.close());
    else
        QTest::mouseClick(form.bt_fin, Qt::LeftButton);
    QVERIFY(program.session.hasEnded());
    QCOMPARE(m_folder->read(main_window::SettingsFileName),
             QByteArray(" 2 \r\n-3 \r\nEuro\r\ncentime\r\nAncien & Fils\r\nArles\r\n"));
}

void TestForm1::parameterModeAndBack()
{
    m_folder->write(QStringLiteral("bq_A.txt"), layoutBytes("Banque"));
    m_folder->write(main_window::PendingChequeFileName, QByteArray(400, ' ') + "     21           T ");
    Program program;
    program.start();
    Form1 &form = program.window;
    RecordingSurface &printer = program.printing.surface();

    // On: a bank button opens its layout instead of printing, and the editor
    // ends the mode.
    QTest::mouseClick(form.command4, Qt::LeftButton);
    QCOMPARE(platform::pointer(), platform::QuestionArrowPointer);
    printer.clearCalls();
    QString title;
    answerNextDialog<layout_editor::Form2>([&title](layout_editor::Form2 *editor) {
        title = editor->windowTitle();
        editor->reject();
    });
    QTest::mouseClick(form.bt_banq[0], Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Paramètrage d'une Banque"));
    QVERIFY(printer.printingCalls().isEmpty());
    QCOMPARE(platform::pointer(), platform::ArrowPointer);

    // The prompt dialog ends it too; the amount is typed again, the
    // stay-open flag having shared its characters.
    QTest::mouseClick(form.command4, Qt::LeftButton);
    typeNextAnswer(QStringLiteral("21"), nullptr);
    QTest::mouseClick(form.text1, Qt::LeftButton);
    QVERIFY(platform::pointer() != platform::QuestionArrowPointer);
    QTest::mouseClick(form.bt_banq[0], Qt::LeftButton);
    QCOMPARE(printer.documentsEnded(), 1);
    QVERIFY(printer.printingCalls().contains(QStringLiteral("printText(****21.00 €)")));
    QVERIFY(!program.session.hasEnded());

    // Twice more: on, then off, and the button prints again.
    QTest::mouseClick(form.command4, Qt::LeftButton);
    QTest::mouseClick(form.command4, Qt::LeftButton);
    QCOMPARE(platform::pointer(), platform::ArrowPointer);
    QTest::mouseClick(form.bt_banq[0], Qt::LeftButton);
    QCOMPARE(printer.documentsEnded(), 2);
}

void TestForm1::editABank()
{
    m_folder->write(QStringLiteral("bq_A.txt"), layoutBytes("Banque"));
    m_folder->write(main_window::PendingChequeFileName, QByteArray(400, ' ') + "     12.5         T ");
    Program program;
    program.start();
    Form1 &form = program.window;

    QTest::mouseClick(form.command4, Qt::LeftButton);
    QStringList shown;
    answerNextDialog<layout_editor::Form2>([&shown](layout_editor::Form2 *editor) {
        shown << editor->text1->text() << editor->Text2->text() << editor->Text3->text() << editor->Text4[0]->text()
              << editor->Text5->text();
        editor->text1->setFocus();
        QTest::keyClick(editor->text1, Qt::Key_A, Qt::ControlModifier);
        typeInto(editor->text1, QStringLiteral("Crédit Sud"));
        editor->Text4[0]->setFocus();
        QTest::keyClick(editor->Text4[0], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor->Text4[0], QStringLiteral("140"));
        QTest::mouseClick(editor->bt_fin, Qt::LeftButton);
    });
    QTest::mouseClick(form.bt_banq[0], Qt::LeftButton);
    QCOMPARE(shown, (QStringList{"Banque", "Arial", "10", "132", "Euro"}));
    QCOMPARE(m_folder->read(QStringLiteral("bq_A.txt")),
             QByteArray("Cr\xe9"
                        "dit Sud\r\nArial\r\n10\r\n140\r\n26\r\n6\r\n29\r\n90\r\n38\r\n134\r\n38\r\n55\r\n"
                        "17\r\n6\r\n43\r\n60\r\n"));
    // The buttons are rebuilt, and the bank prints as edited.
    QCOMPARE(form.bt_banq[0]->text(), QStringLiteral("Crédit Sud"));
    typeNextAnswer(QStringLiteral("12.5"), nullptr);
    QTest::mouseClick(form.text1, Qt::LeftButton);
    QTest::mouseClick(form.bt_banq[0], Qt::LeftButton);
    QCOMPARE(program.printing.surface().documentsEnded(), 1);
    const QStringList calls = program.printing.surface().printingCalls();
    const int amount = calls.indexOf(QStringLiteral("printText(****12.50 €)"));
    QCOMPARE(calls.mid(amount - 2, 1), QStringList{QStringLiteral("setCurrentX(7938)")}); // 140 mm
}

void TestForm1::createABank()
{
    Program program;
    program.start();
    Form1 &form = program.window;

    // A button with no layout file behind it: a code first, then the editor
    // on the values a new bank starts with.
    QTest::mouseClick(form.command4, Qt::LeftButton);
    QString asked;
    QStringList shown;
    typeNextAnswer(QStringLiteral("Test"), &asked);
    answerNextDialog<layout_editor::Form2>([&shown](layout_editor::Form2 *editor) {
        shown << editor->text1->text() << editor->Text2->text() << editor->Text3->text();
        for (const window_services::TextField *value : editor->Text4)
            shown << value->text();
        QTest::mouseClick(editor->bt_fin, Qt::LeftButton);
    });
    QTest::mouseClick(form.bt_banq[2], Qt::LeftButton);
    QCOMPARE(asked, QStringLiteral("Entrez un code pour cette banque ( Max 5 caractères ) ?"));
    QCOMPARE(shown, (QStringList{"Nom de la banque", "Arial", "10", "132", "26", "6", "29", "90", "38", "134", "38",
                                 "55", "17", "6", "43", "60"}));
    QCOMPARE(m_folder->read(QStringLiteral("bq_TEST.txt")), layoutBytes("Nom de la banque"));
    QCOMPARE(form.bt_banq[0]->text(), QStringLiteral("Nom de la banque"));
}

void TestForm1::placeABankOnItsCheque()
{
    m_folder->write(QStringLiteral("bq_A.txt"), layoutBytes("Banque"));
    // A phone's photo of the bank's cheque: a pale blue card held at an
    // angle on a dark table.
    const QPolygonF corners{{120, 140}, {980, 90}, {1010, 520}, {90, 560}};
    QImage photo(1100, 650, QImage::Format_RGB32);
    photo.fill(QColor(40, 40, 40));
    {
        QPainter painter(&photo);
        painter.setBrush(QColor(160, 200, 255));
        painter.drawPolygon(corners);
    }
    QVERIFY(photo.save(m_folder->path(QStringLiteral("photo.png"))));
    Program program;
    program.start();
    Form1 &form = program.window;
    DialogWatchdog watchdog;

    // Where the view shows a point of the cheque, in millimetres, when no
    // item stands there.
    const auto chequePixel = [](layout_editor::PlacementView *view, QPointF mm) {
        const double ppm = view->pixelsPerMm();
        const QImage shown = view->grab().toImage();
        const double left = 4 + (view->width() - 8 - 195 * ppm) / 2;
        return shown.pixelColor(QPointF(left + (10 + mm.x()) * ppm, 4 + (10 + mm.y()) * ppm).toPoint());
    };
    const QPointF blank(30, 55);

    QTest::mouseClick(form.command4, Qt::LeftButton);
    bool placed = false;
    answerNextDialog<layout_editor::Form2>([&](layout_editor::Form2 *editor) {
        QTest::mouseClick(editor->bt_placer, Qt::LeftButton);
        layout_editor::PlacementView *view = editor->Vue;
        QVERIFY(QTest::qWaitForWindowExposed(editor->Placement));
        view->grab();
        const double ppm = view->pixelsPerMm();
        QVERIFY2(ppm >= 4, qPrintable(QString::number(ppm)));

        // The amount dragged 10 mm to the right: its field follows, to the
        // tenth; its other value is not touched.
        const QPoint from = view->selectableRect(0).center().toPoint();
        const int by = qRound(10 * ppm);
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QTest::mouseMove(view, from + QPoint(by / 2, 0));
        QTest::mouseMove(view, from + QPoint(by, 0));
        QTest::mouseRelease(view, Qt::LeftButton, {}, from + QPoint(by, 0));
        const double amountX = editor->Text4[0]->text().toDouble();
        QVERIFY2(qAbs(amountX - (132 + by / ppm)) <= 0.051, qPrintable(editor->Text4[0]->text()));
        QCOMPARE(editor->Text4[1]->text(), QStringLiteral("26"));
        // Half a millimetre down, five to the left.
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(editor->Text4[1]->text(), QStringLiteral("26.5"));
        QCOMPARE(editor->Text4[0]->text().toDouble(), amountX - 5);
        // Tab to the payee, up by half a millimetre, and Ctrl+Z undoes it.
        QTest::keyClick(view, Qt::Key_Tab);
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(editor->Text4[3]->text(), QStringLiteral("28.5"));
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->Text4[3]->text(), QStringLiteral("29"));
        // The first line's length by its handle, 20 mm longer.
        view->grab();
        const QPoint handle = view->selectableRect(layout_editor::PlacementView::LengthHandle).center().toPoint();
        const int longer = qRound(20 * ppm);
        QTest::mousePress(view, Qt::LeftButton, {}, handle);
        QTest::mouseMove(view, handle + QPoint(longer, 0));
        QTest::mouseRelease(view, Qt::LeftButton, {}, handle + QPoint(longer, 0));
        QVERIFY2(qAbs(editor->Text4[12]->text().toDouble() - (60 + longer / ppm)) <= 0.051,
                 qPrintable(editor->Text4[12]->text()));

        // The photo, and its four corners clicked.
        answerNextDialog<QFileDialog>([&](QFileDialog *dialog) {
            dialog->selectFile(m_folder->path(QStringLiteral("photo.png")));
            static_cast<QDialog *>(dialog)->accept();
        });
        QTest::mouseClick(editor->bt_image, Qt::LeftButton);
        QVERIFY(view->askingCorners());
        const QRectF shown = view->rawPictureRect();
        const auto click = [&](const QPointF &corner) {
            QTest::mouseClick(view, Qt::LeftButton, {}, (shown.topLeft() + corner * shown.width() / 1100).toPoint());
        };
        // Three in a line make no cheque: said, and the corners asked again.
        QString said;
        confirmNextMessage(&said);
        for (const QPointF &corner : {corners[0], (corners[0] + corners[1]) / 2, corners[1], corners[3]})
            click(corner);
        QVERIFY2(said.contains(QStringLiteral("alignés")), qPrintable(said));
        QVERIFY(view->askingCorners());
        // Anticlockwise: taken in order, not as a mirror.
        for (const QPointF &corner : {corners[0], corners[3], corners[2], corners[1]})
            click(corner);
        QVERIFY(!view->askingCorners());
        // The card fills the cheque, straightened.
        const QColor card = chequePixel(view, blank);
        QVERIFY2(qAbs(card.red() - 160) < 20 && qAbs(card.blue() - 255) < 20, qPrintable(card.name()));
        QTest::mouseClick(editor->bt_fin, Qt::LeftButton);
        placed = true;
    });
    QTest::mouseClick(form.bt_banq[0], Qt::LeftButton);
    QVERIFY(placed);
    const QList<QByteArray> lines = m_folder->read(QStringLiteral("bq_A.txt")).split('\n');
    QCOMPARE(lines.size(), 17);
    QCOMPARE(lines[4], QByteArray("26.5\r"));
    QCOMPARE(lines[6], QByteArray("29\r"));
    QVERIFY(m_folder->exists(QStringLiteral("bq_A-cheque.png")));
    // Its corners kept clockwise from the top left.
    const QList<QByteArray> kept = m_folder->read(QStringLiteral("bq_A-cheque.ini")).split('\n');
    QCOMPARE(kept.size(), 11);
    for (int i = 0; i < 4; ++i) {
        const QPointF corner(kept[1 + 2 * i].trimmed().toDouble(), kept[2 + 2 * i].trimmed().toDouble());
        QVERIFY2(QLineF(corner, corners[i]).length() < 2, kept[1 + 2 * i].constData());
    }
    // The picture is no bank of its own.
    QCOMPARE(form.bt_banq[1]->text(), QString());

    // Opened again: the picture is there, straightened as it was.
    QTest::mouseClick(form.command4, Qt::LeftButton);
    QColor again;
    answerNextDialog<layout_editor::Form2>([&](layout_editor::Form2 *editor) {
        QTest::mouseClick(editor->bt_placer, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(editor->Placement));
        again = chequePixel(editor->Vue, blank);
        editor->reject();
    });
    QTest::mouseClick(form.bt_banq[0], Qt::LeftButton);
    QVERIFY2(qAbs(again.red() - 160) < 20 && qAbs(again.blue() - 255) < 20, qPrintable(again.name()));
    QVERIFY2(watchdog.unanswered().isEmpty(), qPrintable(watchdog.unanswered().join(QStringLiteral(" | "))));
}

void TestForm1::printerSetUp_data()
{
    QTest::addColumn<bool>("fromThePanel");
    QTest::addColumn<bool>("finished");
    QTest::newRow("tools button, finished") << false << true;
    QTest::newRow("first-installation picture, finished") << true << true;
    QTest::newRow("first-installation picture, closed otherwise") << true << false;
}

void TestForm1::printerSetUp()
{
    QFETCH(bool, fromThePanel);
    QFETCH(bool, finished);
    m_folder->write(main_window::SettingsFileName, " 0 \r\n 0 \r\nEuro\r\ncentime\r\nMoi\r\n\r\n");
    Program program;
    program.start();
    Form1 &form = program.window;
    QVERIFY(form.Frame1->isVisible());

    QStringList shown;
    answerNextDialog<calibration::Caischq3>([&shown, finished](calibration::Caischq3 *setup) {
        shown << setup->Text8->text() << setup->Text7->text() << setup->text1->text() << setup->Text2->text();
        setup->Text7->setFocus();
        typeInto(setup->Text7, QStringLiteral("Besançon "));
        setup->text1->setFocus();
        QTest::keyClick(setup->text1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(setup->text1, QStringLiteral("Franc"));
        if (finished)
            QTest::mouseClick(setup->bt_fin, Qt::LeftButton);
        else
            setup->reject();
    });
    if (fromThePanel)
        QTest::mouseClick(form.Image2, Qt::LeftButton);
    else
        QTest::mouseClick(form.bt_out, Qt::LeftButton);
    QCOMPARE(shown, (QStringList{"Moi", "", "Euro", "centime"}));
    // Copied back as typed, blanks included, and kept at once.
    QCOMPARE(form.Text7->text(), finished ? QStringLiteral("Besançon ") : QString());
    QCOMPARE(form.Text9->text(), finished ? QStringLiteral("Franc") : QStringLiteral("Euro"));
    QCOMPARE(m_folder->read(main_window::SettingsFileName).contains("Besan\xe7on \r\n"), finished);
    QCOMPARE(form.Frame1->isVisible(), !fromThePanel);
}

void TestForm1::calibrateFromTheSetUpWindow()
{
    Program program;
    program.start();
    Form1 &form = program.window;

    // Step 3 of the set-up window: the grid, then the number read on the
    // mock cheque. The window is then closed without its finish button.
    answerNextDialog<calibration::Caischq3>([](calibration::Caischq3 *setup) {
        answerNextPrompt(
            [](prompt_dialog::Form97 *message) {
                typeNextAnswer(QStringLiteral("36"), nullptr);
                QTest::mouseClick(message->command3D[0], Qt::LeftButton);
            },
            nullptr);
        QTest::mouseClick(setup->Command2, Qt::LeftButton);
        setup->reject();
    });
    QTest::mouseClick(form.bt_out, Qt::LeftButton);
    QCOMPARE(program.printing.surface().documentsEnded(), 1);
    QCOMPARE(form.Text5->text(), QStringLiteral("9"));
    QCOMPARE(form.Text6->text(), QStringLiteral("9"));
    QVERIFY(m_folder->read(main_window::SettingsFileName).startsWith(" 9 \r\n 9 \r\n"));
}

void TestForm1::cancelKeepsTheAmountAndNoChequeWithoutOne()
{
    m_folder->write(QStringLiteral("bq_A.txt"), layoutBytes("Banque"));
    {
        m_folder->write(main_window::PendingChequeFileName, QByteArray(400, ' ') + "     1575.98        ");
        Program program;
        program.start();
        Form1 &form = program.window;
        // Escape in the amount entry: the amount handed over stays.
        answerNextPrompt([](prompt_dialog::Form97 *dialog) { QTest::keyClick(dialog->Text2, Qt::Key_Escape); },
                         nullptr);
        QTest::mouseClick(form.text1, Qt::LeftButton);
        QCOMPARE(form.text1->text(), QStringLiteral("1575.98"));
        QVERIFY(form.Text2->text().startsWith(QStringLiteral("MILLE CINQ CENT")));
        // What the settings file cannot hold is not taken.
        form.Text7->setFocus();
        typeInto(form.Text7, QStringLiteral("Łódź"));
        // Keys typed faster than a person are held a moment, in case they are a reader's.
        QTRY_COMPARE(form.Text7->text(), QStringLiteral("ód"));
    }
    {
        // Taken already: no amount, so no cheque, and the user is told why.
        Program program;
        program.start();
        QString told;
        confirmNextMessage(&told);
        QTest::mouseClick(program.window.bt_banq[0], Qt::LeftButton);
        QVERIFY2(told.startsWith(QStringLiteral("Il n'y a pas de montant")), qPrintable(told));
        QCOMPARE(program.printing.surface().documentsEnded(), 0);
        QVERIFY(!program.session.hasEnded());
    }
}

void TestForm1::windowFirstThenPrinters()
{
    m_folder->write(QStringLiteral("bq_A.txt"), layoutBytes("Banque"));
    Program program;
    Form1 &form = program.window;
    program.session.startUp();
    // Start-up has asked nothing of the printing system, and what prints
    // cannot be clicked yet.
    QCOMPARE(program.printing.namesAsked(), 0);
    QVERIFY(!form.bt_banq[0]->isEnabled());
    QVERIFY(!form.CbPrinters->isEnabled());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.CbPrinters->isEnabled());
    QCOMPARE(program.printing.namesAsked(), 1);
    QVERIFY(form.bt_banq[0]->isEnabled());
    QVERIFY(form.CbPrinters->isEnabled());
}

// The program as main() puts it together: years of cheques do not hold the
// window back.
void TestForm1::journalLookedAtOncePainted()
{
    platform::SystemClock clock;
    platform::QtPrintingSystem printing;
    prompt_dialog::Form97Talk talk;
    journal::JournalRecorder journal(journal::JournalFileName, clock, talk);
    main_window::Program program({clock, printing, talk, journal, &journal});
    program.session().startUp();
    QVERIFY(!m_folder->exists(journal::JournalFileName));
    program.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.window()));
    QTRY_VERIFY(m_folder->exists(journal::JournalFileName));
}

void TestForm1::startUpMessageStaysInFront()
{
    Program program;
    program.session.addStartUpProblem(QStringLiteral("Le journal des chèques était abîmé."));
    bool inFront = false;
    answerNextPrompt(
        [&](prompt_dialog::Form97 *dialog) {
            // The window's front timer goes off while the message is open.
            QTRY_VERIFY(!program.window.Timer1->isActive());
            QTest::qWait(50);
            inFront = QApplication::activeWindow() == dialog;
            QTest::mouseClick(dialog->command3D[0], Qt::LeftButton);
        },
        nullptr);
    program.start();
    QTRY_VERIFY(inFront);
}

// The shared journal's server does not answer: the cheque prints all the
// same, kept on this till, and the window says how many wait.
void TestForm1::serverAwayChequesWait()
{
    m_folder->write(QStringLiteral("bq_A.txt"), layoutBytes("Banque"));
    m_folder->write(main_window::PendingChequeFileName, QByteArray(400, ' ') + "     1575.98        ");
    FixedClock clock;
    FakePrinting printing;
    prompt_dialog::Form97Talk talk;
    // Nothing listens there.
    journal::JournalRecorder journal(
        *journal::ServerAddress::parse(QStringLiteral("host=127.0.0.1 port=1 dbname=ormeline user=caisse")),
        m_folder->path(QStringLiteral("envoi.sqlite")), clock, talk);
    main_window::Program program({clock, printing, talk, journal, &journal});
    Form1 &form = program.window();
    auto *const waiting = form.findChild<QLabel *>(QStringLiteral("lblAttenteServeur"));
    QVERIFY(waiting);
    QString told;
    confirmNextMessage(&told);
    program.session().startUp();
    form.show();
    QTRY_VERIFY(told.contains(QStringLiteral("ne répond pas")));
    QVERIFY(waiting->text().isEmpty());
    QTRY_VERIFY(form.bt_banq[0]->isEnabled());
    QTest::mouseClick(form.bt_banq[0], Qt::LeftButton);
    QCOMPARE(printing.surface().documentsEnded(), 1);
    QCOMPARE(waiting->text(), QStringLiteral("1 chèque en attente du serveur"));
}

// A wedge reader types its line into whatever field has the focus: the line
// is taken, never typed; a person typing digits is a person.
void TestForm1::readerKeysReachNoField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("announced"); // empty: none
    QTest::addColumn<QString>("told");      // the start of a message, empty: none
    const QString unknown = QStringLiteral("Chèque n° 1234567 – cliquez sur sa banque");
    QTest::newRow("letters, into the payee") << "Text8"
                                             << "A1234567B001234567890C987654321098D" << 3 << true << unknown << "";
    QTest::newRow("brackets, into the amount, ended by a pause")
        << "text1"
        << "<1234567/001234567890>987654321098=" << 3 << false << unknown << "";
    QTest::newRow("blanks, into the place") << "Text7"
                                            << " 1234567 001234567890 987654321098 " << 3 << true << unknown << "";
    QTest::newRow("AZERTY digit row, into the date")
        << "Text4" << QStringLiteral("A&é\"'(-èBàà&é\"'(-è_çàC_çà-('\"é&àç_D") << 3 << true << unknown << "";
    QTest::newRow("unread character") << "Text8"
                                      << "1234567 0012345?7890 987654321098" << 3 << true << ""
                                      << "Ligne CMC7 illisible";
    QTest::newRow("a person's digits") << "Text8"
                                       << "1234" << 150 << false << ""
                                       << "";
    // Each key within the pause, the whole past 1.5 s: a person's after all.
    QTest::newRow("a line slower than a reader") << "Text8"
                                                 << "1234567 001234567890 987654321098" << 50 << false << ""
                                                 << "";
}

void TestForm1::readerKeysReachNoField()
{
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(int, delayMs);
    QFETCH(bool, enter);
    QFETCH(QString, announced);
    QFETCH(QString, told);
    m_folder->write(main_window::PendingChequeFileName, QByteArray(400, ' ') + "     1575.98        ");
    Program program;
    program.start();
    Form1 &form = program.window;
    auto *const typedInto = form.findChild<QLineEdit *>(field);
    QVERIFY(typedInto);
    const QString before = typedInto->text();
    typedInto->setFocus();
    QString message;
    if (!told.isEmpty())
        confirmNextMessage(&message);
    typeKeys(typedInto, keys, delayMs, enter);
    auto *const announcement = form.findChild<QLabel *>(QStringLiteral("lblChequeLu"));
    if (!announced.isEmpty())
        QTRY_COMPARE(announcement->text(), announced);
    if (!told.isEmpty())
        QTRY_VERIFY2(message.startsWith(told), qPrintable(message));
    const QString expected = announced.isEmpty() && told.isEmpty() ? before + keys : before;
    QTRY_COMPARE(typedInto->text(), expected);
    QTest::qWait(200);
    QCOMPARE(typedInto->text(), expected);
    QCOMPARE(announcement->text(), announced);
    QCOMPARE(form.text1->text(), QStringLiteral("1575.98"));
}

// The bank clicked for a chequebook seen first is kept for it in the
// folder's file; its next cheque is announced with its bank marked, and
// Enter prints there; a click on another bank prints there and moves the
// tie when the cashier says so.
void TestForm1::chequebookTiedToItsBank()
{
    m_folder->write(QStringLiteral("bq_A.txt"), layoutBytes("Banque A"));
    m_folder->write(QStringLiteral("bq_B.txt"), layoutBytes("Banque B"));
    m_folder->write(main_window::PendingChequeFileName, QByteArray(400, ' ') + "     100          T ");
    Program program;
    program.start();
    Form1 &form = program.window;
    auto *const announcement = form.findChild<QLabel *>(QStringLiteral("lblChequeLu"));
    auto *const bankA = form.findChild<QToolButton *>(QStringLiteral("bt_banq_0"));
    auto *const bankB = form.findChild<QToolButton *>(QStringLiteral("bt_banq_1"));
    const QString line = QStringLiteral("A1234567B001234567890C987654321098D");
    const auto read = [&] { typeKeys(form.Text8, line, 2, true); };

    read();
    QCOMPARE(announcement->text(), QStringLiteral("Chèque n° 1234567 – cliquez sur sa banque"));
    QTest::mouseClick(bankA, Qt::LeftButton);
    QCOMPARE(program.recorder.cheques().size(), 1);
    QCOMPARE(m_folder->read(cheque_reader::TiesFileName), QByteArray("001234567890;bq_A.txt\r\n"));
    QCOMPARE(announcement->text(), QString());

    read();
    QCOMPARE(announcement->text(), QStringLiteral("Chèque n° 1234567 – Banque A"));
    QVERIFY(!bankA->styleSheet().isEmpty());
    QVERIFY(bankB->styleSheet().isEmpty());
    typeKeys(form.Text8, QString(), 0, true);
    QCOMPARE(program.recorder.cheques().size(), 2);
    QCOMPARE(program.recorder.cheques().last().layoutFile, QStringLiteral("bq_A.txt"));
    QVERIFY(bankA->styleSheet().isEmpty());

    read();
    QString asked;
    answerNextQuestion(true, &asked);
    QTest::mouseClick(bankB, Qt::LeftButton);
    QCOMPARE(program.recorder.cheques().last().layoutFile, QStringLiteral("bq_B.txt"));
    QCOMPARE(asked, QStringLiteral("Les chèques de ce chéquier étaient imprimés sur « Banque A ». Les imprimer "
                                   "désormais sur « Banque B » ?"));
    QCOMPARE(m_folder->read(cheque_reader::TiesFileName), QByteArray("001234567890;bq_B.txt\r\n"));
    // Enter without a cheque read is the window's own.
    typeKeys(form.Text8, QString(), 0, true);
    QCOMPARE(program.recorder.cheques().size(), 3);

    // The bank's editor lists the chequebook, and forgets it.
    QStringList listed;
    QStringList left;
    answerNextDialog<layout_editor::Form2>([&](layout_editor::Form2 *editor) {
        answerNextDialog<QDialog>([&](QDialog *ties) {
            auto *const list = ties->findChild<QListWidget *>(QStringLiteral("lstChequiers"));
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            QTest::mouseClick(ties->findChild<QPushButton *>(QStringLiteral("btOublier")), Qt::LeftButton);
            left << list->item(0)->text();
            QTest::mouseClick(ties->findChild<QPushButton *>(QStringLiteral("btFermer")), Qt::LeftButton);
        });
        QTest::mouseClick(editor->bt_cheques, Qt::LeftButton);
        QTest::mouseClick(editor->bt_fin, Qt::LeftButton);
    });
    QTest::mouseClick(form.command4, Qt::LeftButton);
    QTest::mouseClick(bankB, Qt::LeftButton);
    QCOMPARE(listed, QStringList{QStringLiteral("001234567890")});
    QCOMPARE(left, QStringList{QStringLiteral("Aucun chéquier n'est lié à cette banque.")});
    QCOMPARE(m_folder->read(cheque_reader::TiesFileName), QByteArray());
}

// The journal knows the cheque read: filled in already, or its chequebook
// used the day before. The cashier is told; the cheque still prints.
void TestForm1::chequeReadWarnsFromTheJournal()
{
    m_folder->write(QStringLiteral("bq_A.txt"), layoutBytes("Banque A"));
    m_folder->write(main_window::PendingChequeFileName, QByteArray(400, ' ') + "     100          T ");
    FixedClock clock;
    FakePrinting printing;
    prompt_dialog::Form97Talk talk;
    journal::JournalRecorder journal(m_folder->path(journal::JournalFileName), clock, talk);
    main_window::Program program({clock, printing, talk, journal, &journal});
    Form1 &form = program.window();
    program.session().startUp();
    form.show();
    QTRY_VERIFY(form.bt_banq[0]->isEnabled());
    typeKeys(form.Text8, QStringLiteral("A0012345B001234567890C987654321098D"), 2, true);
    QTest::mouseClick(form.bt_banq[0], Qt::LeftButton);
    QCOMPARE(printing.surface().documentsEnded(), 1);

    QString told;
    confirmNextMessage(&told);
    typeKeys(form.Text8, QStringLiteral("A0012345B001234567890C987654321098D"), 2, true);
    QTRY_COMPARE(told, QStringLiteral("Ce chèque a déjà été rempli le 07/03/2026 à 10 h 00"));

    clock.setNow(clock.now().addDays(1));
    confirmNextMessage(&told);
    typeKeys(form.Text8, QStringLiteral("A0012346B001234567890C987654321098D"), 2, true);
    QTRY_VERIFY2(told.startsWith(QStringLiteral("Un chèque du même chéquier (n° 0012345) a été rempli le 07/03/2026 à "
                                                "10 h 00")),
                 qPrintable(told));
    // Told, never in the way.
    typeKeys(form.Text8, QString(), 0, true);
    QCOMPARE(printing.surface().documentsEnded(), 2);
    QCOMPARE(
        journal.journal()->withLine(QStringLiteral("0012346 001234567890 987654321098"))->value().cheque.chequeNumber,
        QStringLiteral("0012346"));
}

// A serial reader set in the set-up window: its port, speed and line end
// kept for this till, the port opened, and what it reads announced.
void TestForm1::serialReaderSetUp()
{
    QTemporaryDir cableFolder;
    PtyPair cable(cableFolder.path());
    QString why;
    QVERIFY2(cable.start(&why), qPrintable(why));
    FixedClock clock;
    MemoryRecorder recorder;
    FakePrinting printing;
    prompt_dialog::Form97Talk talk;
    m_folder->write(cheque_reader::TiesFileName, "001234567890;bq_A.txt\r\n");
    cheque_reader::SerialReader reader({});
    main_window::Program program(
        {clock, printing, talk, recorder, nullptr, m_folder->path(QStringLiteral("caisse")), QString(), &reader});
    program.session().startUp();
    program.window().show();
    reader.start();
    QTRY_VERIFY(program.window().findChild<QComboBox *>(QStringLiteral("CbPrinters"))->isEnabled());

    QString stateBefore;
    QString stateAfter;
    answerNextDialog<calibration::Caischq3>([&](calibration::Caischq3 *setup) {
        answerNextDialog<calibration::ReaderWindow>([&](calibration::ReaderWindow *window) {
            stateBefore = window->lblEtat->text();
            window->cbPort->setCurrentText(cable.tillEnd());
            window->cbVitesse->setCurrentIndex(window->cbVitesse->findData(19200));
            window->cbTrame->setCurrentIndex(window->cbTrame->findText(QStringLiteral("STX/ETX")));
            // The bank's code, as the shop checked it on its customers' cheques.
            window->spPremierChiffre->setValue(3);
            window->spNombreChiffres->setValue(5);
            // A slow wedge reader's line.
            window->spDelaiClavier->setValue(3000);
            QTest::mouseClick(window->btEnregistrer, Qt::LeftButton);
        });
        QTest::mouseClick(setup->btLecteur, Qt::LeftButton);
        answerNextDialog<calibration::ReaderWindow>([&](calibration::ReaderWindow *window) {
            stateAfter = window->lblEtat->text();
            QTest::mouseClick(window->btAnnuler, Qt::LeftButton);
        });
        QTest::mouseClick(setup->btLecteur, Qt::LeftButton);
        setup->reject();
    });
    QTest::mouseClick(program.window().bt_out, Qt::LeftButton);
    QCOMPARE(stateBefore, QStringLiteral("Aucun lecteur de chèques sur un port série."));
    QCOMPARE(stateAfter, QStringLiteral("Lecteur de chèques sur « %1 » : prêt.").arg(cable.tillEnd()));
    QCOMPARE(m_folder->read(QStringLiteral("caisse/") + cheque_reader::ReaderSettingsFileName),
             (cable.tillEnd() + QStringLiteral("\r\n19200\r\nSTX/ETX\r\n31\r\n3000\r\n")).toLatin1());
    QCOMPARE(m_folder->read(cheque_reader::TiesFileName), QByteArray("12345;bq_A.txt\r\n"));
    QCOMPARE(m_folder->read(cheque_reader::TieDigitsFileName), QByteArray("3;5\r\n"));
    QVERIFY(cable.send("\x02"
                       "A1234567B001234567890C987654321098D\x03"));
    auto *const announcement = program.window().findChild<QLabel *>(QStringLiteral("lblChequeLu"));
    QTRY_COMPARE(announcement->text(), QStringLiteral("Chèque n° 1234567 – cliquez sur sa banque"));

    // A wedge reader slower than the default's 1.5 s, within the 3 s set.
    program.window().Text8->setFocus();
    typeKeys(program.window().Text8, QStringLiteral("A7654321      B001234567890      C987654321098      D"), 40, true);
    QCOMPARE(announcement->text(), QStringLiteral("Chèque n° 7654321 – cliquez sur sa banque"));
    QCOMPARE(program.window().Text8->text(), QString());
}

// The shared journal typed in the set-up window, tested there, kept for
// every till of the folder; the till named there keeps its cheques so.
void TestForm1::sharedJournalSetUp()
{
    ORMELINE_TEST_PG(server);
    QString why;
    const QString database = server.freshDatabase(&why);
    QVERIFY2(!database.isEmpty(), qPrintable(why));
    FixedClock clock;
    {
        // Another till has printed two cheques there already.
        auto owner = journal::Journal::openServer(
            *journal::ServerAddress::parse(server.connectionString(server.owner(), database)),
            QStringLiteral("Caisse 2"), clock);
        QVERIFY2(owner, qPrintable(owner.error()));
        journal::PrintedCheque cheque;
        cheque.date = QStringLiteral("09/12/2026");
        cheque.amount = QStringLiteral("10");
        for (int i = 0; i < 2; ++i)
            QVERIFY((*owner)->record(cheque));
    }
    const QString address = server.connectionString(server.user(), database);
    MemoryRecorder recorder;
    FakePrinting printing;
    prompt_dialog::Form97Talk talk;
    main_window::Program program({clock, printing, talk, recorder, nullptr, m_folder->path(QStringLiteral("caisse"))});
    program.session().startUp();
    program.window().show();
    QTRY_VERIFY(program.window().findChild<QComboBox *>(QStringLiteral("CbPrinters"))->isEnabled());

    struct Trial
    {
        QString typed;
        QString shown;
    };
    const QList<Trial> trials{
        {QString(), QStringLiteral("Aucun serveur n'est donné : cette caisse garde son propre journal.")},
        {QStringLiteral("postgresql://caisse:secret@serveur/ormeline"), QStringLiteral("L'adresse ne convient pas")},
        {QStringLiteral("host=127.0.0.1 port=1 dbname=ormeline user=caisse"),
         QStringLiteral("Connexion impossible : ")},
        {address, QStringLiteral("Connexion réussie : 1 caisse, 2 chèques")},
    };
    QStringList opened;
    QStringList shown;
    QString told;
    answerNextDialog<calibration::Caischq3>([&](calibration::Caischq3 *setup) {
        opened << setup->txtJournalServeur->text() << setup->txtNomCaisse->text();
        for (const Trial &trial : trials) {
            setup->txtJournalServeur->clear();
            QTest::keyClicks(setup->txtJournalServeur, trial.typed);
            QTest::mouseClick(setup->btTesterJournal, Qt::LeftButton);
            shown << setup->lblTestJournal->text().left(trial.shown.size());
        }
        setup->txtNomCaisse->clear();
        QTest::keyClicks(setup->txtNomCaisse, QStringLiteral("Caisse du fond"));
        confirmNextMessage(&told);
        QTest::mouseClick(setup->bt_fin, Qt::LeftButton);
    });
    QTest::mouseClick(program.window().bt_out, Qt::LeftButton);
    QCOMPARE(opened, (QStringList{QString(), platform::hostName()}));
    QStringList expected;
    for (const Trial &trial : trials)
        expected << trial.shown;
    QCOMPARE(shown, expected);
    QVERIFY2(told.contains(QStringLiteral("prochain démarrage")), qPrintable(told));
    QCOMPARE(m_folder->read(main_window::JournalServerFileName), address.toLatin1() + "\r\n");
    QCOMPARE(m_folder->read(QStringLiteral("caisse/") + main_window::TillNameFileName),
             QByteArray("Caisse du fond\r\n"));
    QCOMPARE(recorder.till(), QStringLiteral("Caisse du fond"));

    // Opened again: what was kept; an address with a password is refused
    // and the window stays open to mend it.
    bool stayed = false;
    answerNextDialog<calibration::Caischq3>([&](calibration::Caischq3 *setup) {
        opened << setup->txtJournalServeur->text() << setup->txtNomCaisse->text();
        setup->txtJournalServeur->clear();
        QTest::keyClicks(setup->txtJournalServeur, QStringLiteral("password=secret ") + address);
        confirmNextMessage(&told);
        QTest::mouseClick(setup->bt_fin, Qt::LeftButton);
        stayed = setup->isVisible();
        setup->reject();
    });
    QTest::mouseClick(program.window().bt_out, Qt::LeftButton);
    QCOMPARE(opened.mid(2), (QStringList{address, QStringLiteral("Caisse du fond")}));
    QVERIFY(stayed);
    QVERIFY2(told.startsWith(QStringLiteral("L'adresse du journal partagé ne convient pas")), qPrintable(told));
    QCOMPARE(m_folder->read(main_window::JournalServerFileName), address.toLatin1() + "\r\n");
}

// A till now on the server sends the journal it kept before, from the set-up
// window; the file is then kept under another name.
void TestForm1::sendTheTillsJournal()
{
    ORMELINE_TEST_PG(server);
    QString why;
    const QString database = server.freshDatabase(&why);
    QVERIFY2(!database.isEmpty(), qPrintable(why));
    FixedClock clock;
    QVERIFY(journal::Journal::openServer(
        *journal::ServerAddress::parse(server.connectionString(server.owner(), database)), QString(), clock));
    {
        auto file = journal::Journal::open(m_folder->path(journal::JournalFileName), clock);
        QVERIFY2(file, qPrintable(file.error()));
        journal::PrintedCheque cheque;
        cheque.date = QStringLiteral("09/12/2026");
        cheque.amount = QStringLiteral("10");
        QVERIFY(file->journal->record(cheque));
    }
    FakePrinting printing;
    prompt_dialog::Form97Talk talk;
    journal::JournalRecorder journal(*journal::ServerAddress::parse(server.connectionString(server.user(), database)),
                                     m_folder->path(QStringLiteral("envoi.sqlite")), clock, talk);
    main_window::Program program({clock, printing, talk, journal, &journal, m_folder->path(QStringLiteral("caisse")),
                                  m_folder->path(journal::JournalFileName)});
    program.session().startUp();
    program.window().show();
    QTRY_VERIFY(program.window().findChild<QComboBox *>(QStringLiteral("CbPrinters"))->isEnabled());

    QString asked;
    QString told;
    QString toldAgain;
    answerNextDialog<calibration::Caischq3>([&](calibration::Caischq3 *setup) {
        answerNextPrompt(
            [&told](prompt_dialog::Form97 *question) {
                confirmNextMessage(&told);
                QTest::mouseClick(question->command3D[1], Qt::LeftButton);
            },
            &asked);
        QTest::mouseClick(setup->btEnvoyerJournal, Qt::LeftButton);
        confirmNextMessage(&toldAgain);
        QTest::mouseClick(setup->btEnvoyerJournal, Qt::LeftButton);
        setup->reject();
    });
    QTest::mouseClick(program.window().bt_out, Qt::LeftButton);
    QVERIFY2(asked.startsWith(QStringLiteral("Envoyer au serveur du journal partagé")), qPrintable(asked));
    QVERIFY2(told.startsWith(QStringLiteral("Le journal de cette caisse est envoyé au serveur : 1 chèque ajouté avec "
                                            "leur historique, 0 chèque déjà là.")),
             qPrintable(told));
    QVERIFY(!m_folder->exists(journal::JournalFileName));
    QVERIFY2(toldAgain.contains(QStringLiteral("n'existe pas")), qPrintable(toldAgain));
    QCOMPARE(journal.journal()->census()->cheques, 1);
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
