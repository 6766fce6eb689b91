// The map window driven as a user drives it, with a map of a few thousand
// pixels: where each pixel starts, navigation, a view changed during a
// render, saving, the Newton path, the panel's input and legend, the status
// line and the window's size.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <tuple>

#include "basin/basin_map.h"
#include "basin/basin_pixel.h"
#include "basin_io/basin_outputs.h"
#include "cli/basin_run.h"
#include "cli/command_line.h"
#include "cli/solve_run.h"
#include "cli/traced_compute.h"
#include "command/decimal_separator.h"
#include "command/number_text.h"
#include "command/trace_line.h"
#include "core/arithmetic_unit.h"
#include "map/map_files.h"
#include "map/map_panel.h"
#include "map/map_status_bar.h"
#include "map/map_texts.h"
#include "map/map_translations.h"
#include "map/map_window.h"

namespace newton3::map {
namespace {

constexpr int FrameTimeoutMs = 30000;
constexpr int AnswerPollMs = 5;

std::string Contents(const QString& path) {
  std::ifstream file(QFile::encodeName(path).toStdString(), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const QString& path, const std::string& text) {
  std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary) << text;
}

// Every name in the folder, hidden ones and devices too.
QStringList Entries(const QTemporaryDir& folder) {
  return QDir(folder.path())
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Answers the file dialogs and message boxes that open while it lives, in
// turn, as a user would, and keeps what each message box said (its details
// where it has them, else its text).
class ModalAnswers : public QObject {
 public:
  using Answer = std::function<void(QDialog&)>;

  explicit ModalAnswers(std::vector<Answer> answers) : answers_(std::move(answers)) {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswers::AnswerNext);
    timer_.start(AnswerPollMs);
  }

  bool Done() const { return next_ == answers_.size(); }
  const QStringList& Texts() const { return texts_; }

 private:
  void AnswerNext() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (Done() || !dialog || dialog == answered_ || !dialog->isVisible()) return;
    if (!qobject_cast<QFileDialog*>(dialog) && !qobject_cast<QMessageBox*>(dialog)) return;
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
      texts_.append(box->informativeText().isEmpty() ? box->text() : box->informativeText());
    answered_ = dialog;
    answers_[next_++](*dialog);
  }

  std::vector<Answer> answers_;
  std::size_t next_ = 0;
  QPointer<QDialog> answered_;
  QStringList texts_;
  QTimer timer_;
};

// In the save dialog: `path`, and the table's box as `withTsv`.
ModalAnswers::Answer ChooseFile(const QString& path, bool withTsv) {
  return [path, withTsv](QDialog& dialog) {
    auto& files = dynamic_cast<QFileDialog&>(dialog);
    files.findChild<QCheckBox*>(QStringLiteral("withTsv"))->setChecked(withTsv);
    files.selectFile(path);
    dialog.accept();  // as the Save button does
  };
}

// A message box's `button`, or Cancel in a file dialog.
ModalAnswers::Answer Press(QMessageBox::StandardButton button) {
  return [button](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
      box->button(button)->click();
    else
      dialog.reject();
  };
}

}  // namespace

class MapWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MapWindow> window_;
  std::optional<QSignalSpy> finished_;
  // The program's texts, as it installs them, in no locale of their own.
  std::optional<MapTranslations> translations_;

  // File > Save, as its shortcut triggers it; returns once its dialogs are
  // answered.
  void TriggerSave() {
    for (QAction* action : window_->findChildren<QAction*>())
      if (action->shortcut() == QKeySequence(QKeySequence::Save)) return action->trigger();
    QFAIL("no Save action");
  }
  // TriggerSave, then waits for the save to end: false if none started.
  bool Save() {
    finished_.emplace(window_->Saver(), &MapSaver::Finished);
    TriggerSave();
    return window_->Saver()->Saving() && finished_->wait(FrameTimeoutMs);
  }

  // A window on `view` whose map is 64 x 48 widget pixels; waits for its
  // first frame.
  void Open(const BasinTexts& view = DefaultView()) {
    window_ = std::make_unique<MapWindow>(view, 2);
    window_->Canvas()->setFixedSize(64, 48);
    QSignalSpy completed(window_.get(), &MapWindow::FrameCompleted);
    window_->show();
    QVERIFY(completed.wait(FrameTimeoutMs));
  }
  // The rule named `name` chosen in the panel, as a user picks it.
  void ChooseColours(const std::string& name) {
    auto* box = window_->Panel()->findChild<QComboBox*>(QStringLiteral("colours"));
    QVERIFY(box);
    const int index = box->findData(static_cast<int>(*basin::ColourRuleOf(name)));
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  void WaitForFrame() {
    QSignalSpy completed(window_.get(), &MapWindow::FrameCompleted);
    if (!window_->Frame().Complete()) QVERIFY(completed.wait(FrameTimeoutMs));
  }

 private slots:
  void initTestCase() {
    ResetArithmeticUnit();
    DecimalSeparatorChar = '.';
    translations_.emplace(QLocale::c());
  }
  void cleanup() {
    finished_.reset();
    window_.reset();
    DecimalSeparatorChar = '.';
  }

  // The README's formula, with each operation rounded in its order.
  void pixelToStartPointAndBack_data() {
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");
    const double ratio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? 2 : 1;
    const int w = static_cast<int>(64 * ratio), h = static_cast<int>(48 * ratio);
    QTest::newRow("top left") << 0 << 0;
    QTest::newRow("bottom right") << w - 1 << h - 1;
    QTest::newRow("top right") << w - 1 << 0;
    QTest::newRow("middle") << w / 2 << h / 2;
    QTest::newRow("odd") << 37 << 29;
  }
  void pixelToStartPointAndBack() {
    QFETCH(int, i);
    QFETCH(int, j);
    Open();
    const BasinGrid& grid = window_->Frame().Grid();
    const double ratio = window_->Canvas()->devicePixelRatioF();
    QCOMPARE(grid.width, static_cast<int>(64 * ratio));
    QCOMPARE(grid.height, static_cast<int>(48 * ratio));
    QCOMPARE(window_->Frame().Image().devicePixelRatio(), ratio);
    QCOMPARE(window_->Frame().Image().size(), QSize(grid.width, grid.height));

    Extended x[3];
    basin::StartPoint(grid, i, j, x);
    const Extended six = 6, zero = 0;
    const Extended across = zero + (six - zero) * ((2 * static_cast<Extended>(i) + 1) / (2 * static_cast<Extended>(grid.width)));
    const Extended up = six - (six - zero) * ((2 * static_cast<Extended>(j) + 1) / (2 * static_cast<Extended>(grid.height)));
    QVERIFY(x[0] == across);
    QVERIFY(x[2] == up);
    QCOMPARE(PixelOfPoint(grid, across, up), std::optional(MapPixel{i, j}));
    // The widget position of the pixel's centre is that pixel.
    const QPointF at = window_->Canvas()->MapPosition(QPointF((i + 0.5) / ratio, (j + 0.5) / ratio));
    QCOMPARE(static_cast<int>(at.x()), i);
    QCOMPARE(static_cast<int>(at.y()), j);
  }

  void pointsOffTheMapHaveNoPixel() {
    Open();
    const BasinGrid& grid = window_->Frame().Grid();
    QCOMPARE(PixelOfPoint(grid, -0.001L, 3), std::nullopt);
    QCOMPARE(PixelOfPoint(grid, 6, 3), std::nullopt);
    QCOMPARE(PixelOfPoint(grid, 3, 6.001L), std::nullopt);
  }

  void zoomKeepsThePointUnderTheCursor_data() {
    QTest::addColumn<QPointF>("cursor");
    QTest::addColumn<double>("factor");
    QTest::newRow("in at a corner") << QPointF(1.5, 2.5) << 1.25;
    QTest::newRow("out in the middle") << QPointF(32, 24) << 0.8;
    QTest::newRow("far in off centre") << QPointF(50.25, 7.75) << 1000.0;
  }
  void zoomKeepsThePointUnderTheCursor() {
    QFETCH(QPointF, cursor);
    QFETCH(double, factor);
    Open();
    const BasinGrid before = window_->Frame().Grid();
    Extended across, up;
    PointAt(before, cursor.x(), cursor.y(), across, up);
    emit window_->Canvas()->ZoomRequested(cursor, factor);
    const BasinGrid after = window_->Frame().Grid();
    QVERIFY(after.across.hi - after.across.lo < (before.across.hi - before.across.lo) / factor * 1.0001L);
    Extended acrossAfter, upAfter;
    PointAt(after, cursor.x(), cursor.y(), acrossAfter, upAfter);
    // The new ends are rounded in their arithmetic.
    QVERIFY(std::fabs(acrossAfter - across) < 1e-12L);
    QVERIFY(std::fabs(upAfter - up) < 1e-12L);
    WaitForFrame();
  }

  // Bands of the old view that arrive after the change are never drawn, and
  // the finished frame is the new view's map, pixel for pixel.
  void aViewChangedDuringARenderLeavesNothingOfTheOldView() {
    window_ = std::make_unique<MapWindow>(DefaultView(), 2);
    window_->Canvas()->setFixedSize(64, 48);
    BasinTexts view = DefaultView();
    view.across = "x1=1:4";
    view.down = "x3=-1:2";
    // The view changes as the first band is drawn, as a user's change comes
    // between two events: however fast the rest of the frame is solved, it
    // is not complete then.
    std::uint64_t old = 0, now = 0;
    bool incompleteAtChange = false, shown = false;
    std::vector<std::uint64_t> drawn;
    connect(window_.get(), &MapWindow::ChunkDrawn, [&](std::uint64_t generation, int, bool) {
      if (old != 0) {
        drawn.push_back(generation);
        return;
      }
      old = generation;
      incompleteAtChange = !window_->Frame().Complete();
      shown = window_->ShowView(view);
      now = window_->Frame().Generation();
    });
    window_->show();
    QTRY_VERIFY_WITH_TIMEOUT(old != 0, FrameTimeoutMs);
    QVERIFY(incompleteAtChange);
    QVERIFY(shown);
    QVERIFY(now != old);
    WaitForFrame();
    for (const std::uint64_t generation : drawn) QCOMPARE(generation, now);

    const BasinGrid& grid = window_->Frame().Grid();
    const basin::BasinMap map = basin::ComputeBasinMap(grid, 1);
    const basin::MapColours colours(grid.colours, map);
    const QImage& image = window_->Frame().Image();
    for (int j = 0; j < grid.height; ++j)
      for (int i = 0; i < grid.width; ++i) {
        const basin::Rgb colour = colours.Of(map.pixels[static_cast<std::size_t>(j * grid.width + i)]);
        QCOMPARE(image.pixel(i, j), qRgb(colour.red, colour.green, colour.blue));
      }
  }

  // Saved through the dialog: the picture and the legend, the table when its
  // box is checked, each with the bytes of `newton3-cli basin` and no
  // temporary left.
  // The window colours by root, and a parameter plane by its roots' x1,
  // until another rule is chosen in the panel: `chosen` (empty: none) and
  // `rule`, basin's --colours for the same bytes.
  void savesWhatBasinWrites_data() {
    QTest::addColumn<bool>("withTsv");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("up");
    const QStringList both{"view.legend.tsv", "view.png"};
    const QStringList all{"view.legend.tsv", "view.png", "view.tsv"};
    QTest::newRow("by default") << false << both << QString() << "root" << "x1=0.5:5.5" << "x3=0:6";
    QTest::newRow("with the table") << true << all << QString() << "root" << "x1=0.5:5.5" << "x3=0:6";
    QTest::newRow("by iterations") << false << both << "iterations" << "iterations" << "x1=0.5:5.5" << "x3=0:6";
    QTest::newRow("in the order met") << false << both << "first-met" << "first-met" << "x1=0.5:5.5" << "x3=0:6";
    // c is varied: the typed c is in no option of the line.  The table's
    // roots are solved again: a value rule keeps none.
    QTest::newRow("a parameter plane") << true << all << QString() << "value:x1" << "a=-2:6" << "c=0.3:2.5";
    QTest::newRow("a parameter plane by root") << false << both << "root" << "root" << "a=-2:6" << "c=0.3:2.5";
    QTest::newRow("a start coordinate and a parameter") << false << both << "first-met" << "first-met"
                                                         << "b=0.5:4" << "x3=0.5:3";
  }
  void savesWhatBasinWrites() {
    QFETCH(bool, withTsv);
    QFETCH(QStringList, files);
    QFETCH(QString, chosen);
    QFETCH(QString, rule);
    QFETCH(QString, across);
    QFETCH(QString, up);
    BasinTexts view = DefaultView();
    view.across = across.toStdString();
    view.down = up.toStdString();
    view.c = "1.5";
    Open(view);
    // A parameter plane's pixels are drawn anew to hold roots.
    if (!chosen.isEmpty()) ChooseColours(chosen.toStdString());
    WaitForFrame();
    QTemporaryDir folder, cliFolder;
    const QString png = folder.filePath(QStringLiteral("view.png"));
    ModalAnswers answers({ChooseFile(png, withTsv)});
    QVERIFY(Save());
    QCOMPARE(finished_->front(), (QVariantList{QString(), false}));
    QVERIFY(answers.Done());
    QCOMPARE(Entries(folder), files);

    BasinTexts texts = window_->View();
    const BasinGrid& grid = window_->Frame().Grid();
    texts.size = std::to_string(grid.width) + "x" + std::to_string(grid.height);
    texts.colours = rule.toStdString();
    texts.png = cliFolder.filePath(QStringLiteral("cli.png")).toStdString();
    texts.tsv = withTsv ? cliFolder.filePath(QStringLiteral("cli.tsv")).toStdString() : std::string();
    const QString legend = cliFolder.filePath(QStringLiteral("cli.legend.tsv"));
    const QString standardOutput = cliFolder.filePath(QStringLiteral("stdout"));
    std::FILE* out = std::fopen(standardOutput.toLocal8Bit().constData(), "wb");
    // The view copied as a command line makes the same files: its words
    // are the very options (no text here needs quoting), the legend in a
    // file too, as Save writes it.
    std::vector<std::string> words;
    std::istringstream line(window_->ViewLine().toStdString());
    for (std::string word; line >> word;)
      words.push_back(word == "map.png" ? texts.png : word == "map.legend.tsv" ? legend.toStdString() : word);
    words.insert(words.end(), {"--tsv", texts.tsv});
    if (!withTsv) words.resize(words.size() - 2);
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    auto parsed = cli::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), stdout, stderr);
    QVERIFY(std::holds_alternative<cli::Invocation>(parsed));
    const cli::Invocation& invocation = std::get<cli::Invocation>(parsed);
    QCOMPARE(invocation.separator, std::optional<char>('.'));
    QCOMPARE(cli::RunBasin(std::get<basin::BasinTexts>(invocation.subcommand), out, stderr), 0);
    std::fclose(out);
    QCOMPARE(Contents(png), Contents(QString::fromStdString(texts.png)));
    QCOMPARE(Contents(folder.filePath(QStringLiteral("view.legend.tsv"))), Contents(legend));
    QVERIFY(!Contents(legend).empty());
    QCOMPARE(Contents(standardOutput), std::string());
    if (withTsv)
      QCOMPARE(Contents(folder.filePath(QStringLiteral("view.tsv"))), Contents(QString::fromStdString(texts.tsv)));
  }

  // Every file the save would replace is named in one question; a No goes
  // back to the file dialog and changes nothing.
  void filesThereAlreadyAreAskedAbout_data() {
    QTest::addColumn<QStringList>("there");
    QTest::addColumn<bool>("withTsv");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("replace");
    QTest::newRow("the table and the legend") << QStringList{"view.tsv", "view.legend.tsv"} << true
                                              << QStringList{"view.legend.tsv", "view.tsv"} << true;
    QTest::newRow("the legend, kept") << QStringList{"view.legend.tsv"} << false << QStringList{"view.legend.tsv"}
                                      << false;
    QTest::newRow("a table not saved") << QStringList{"view.tsv"} << false << QStringList{} << true;
  }
  void filesThereAlreadyAreAskedAbout() {
    QFETCH(QStringList, there);
    QFETCH(bool, withTsv);
    QFETCH(QStringList, asked);
    QFETCH(bool, replace);
    Open();
    QTemporaryDir folder;
    for (const QString& name : there) WriteFile(folder.filePath(name), "old");
    std::vector<ModalAnswers::Answer> steps{ChooseFile(folder.filePath(QStringLiteral("view.png")), withTsv)};
    if (!asked.isEmpty()) steps.push_back(Press(replace ? QMessageBox::Yes : QMessageBox::No));
    if (!replace) steps.push_back(Press(QMessageBox::Cancel));
    ModalAnswers answers(steps);
    QCOMPARE(Save(), replace);
    QVERIFY(answers.Done());
    QStringList listed;
    for (const QString& name : asked) listed.append(folder.filePath(name));
    QCOMPARE(answers.Texts(), asked.isEmpty() ? QStringList{} : QStringList{listed.join(QLatin1Char('\n'))});
    for (const QString& name : there)
      QCOMPARE(Contents(folder.filePath(name)) == "old", !replace || !MapFilePaths("view.png", withTsv).contains(name));
    QCOMPARE(QFileInfo::exists(folder.filePath(QStringLiteral("view.png"))), replace);
  }

  // A file that cannot be written (on a full device), or a name that leads
  // to another of the save's files: a message box says so, and no file of
  // the save is left, nor any temporary.
  void aFailedSaveShowsItsErrorAndLeavesNothing_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("withTsv");
    QTest::addColumn<QString>("failure");  // DIR: the folder
    const QString full = QStringLiteral(": ") + QString::fromLocal8Bit(std::generic_category().message(ENOSPC).c_str());
    QTest::newRow("the table on a full device") << "view.tsv" << "/dev/full" << true << "DIR/view.tsv" + full;
    QTest::newRow("the legend on a full device") << "view.legend.tsv" << "/dev/full" << false
                                                 << "DIR/view.legend.tsv" + full;
    QTest::newRow("the table as the picture") << "view.tsv" << "view.png" << true
                                              << "DIR/view.png and DIR/view.tsv are the same file";
  }
  void aFailedSaveShowsItsErrorAndLeavesNothing() {
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(bool, withTsv);
    QFETCH(QString, failure);
    if (target.startsWith(QLatin1Char('/')) && !QFileInfo::exists(target)) QSKIP("no /dev/full here");
    Open();
    QTemporaryDir folder;
    failure.replace(QStringLiteral("DIR"), folder.path());
    QVERIFY(QFile::link(target, folder.filePath(link)));
    ModalAnswers answers({ChooseFile(folder.filePath(QStringLiteral("view.png")), withTsv), Press(QMessageBox::Yes),
                          Press(QMessageBox::Ok)});
    QVERIFY(Save());
    QVERIFY(answers.Done());
    QCOMPARE(finished_->front(), (QVariantList{failure, false}));
    QCOMPARE(answers.Texts().size(), 2);
    QVERIFY(answers.Texts().back().contains(failure));
    QCOMPARE(Entries(folder), QStringList{link});
  }

  // Cancelled while the table goes to a reader that has not read it yet: until
  // then the files are under temporary names, the window goes on, and the
  // cancel leaves the old picture and no temporary.
  void aCancelledSaveLeavesTheOldFiles() {
    Open();
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("view.png"));
    const QString tsv = folder.filePath(QStringLiteral("view.tsv"));
    WriteFile(png, "old");
    QCOMPARE(::mkfifo(QFile::encodeName(tsv).constData(), 0600), 0);
    const int reader = ::open(QFile::encodeName(tsv).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    ModalAnswers answers({ChooseFile(png, true), Press(QMessageBox::Yes)});
    QSignalSpy finished(window_->Saver(), &MapSaver::Finished);
    TriggerSave();
    QVERIFY(answers.Done());
    QProgressDialog* progress = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((progress = window_->findChild<QProgressDialog*>()) && progress->isVisible(),
                             FrameTimeoutMs);
    QCOMPARE(Contents(png), std::string("old"));
    QTRY_COMPARE(Entries(folder).size(), 4);  // the picture's and the legend's temporaries
    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    char drained[1 << 16];
    while (finished.isEmpty()) {
      while (::read(reader, drained, sizeof drained) > 0) {
      }
      QTest::qWait(1);
    }
    ::close(reader);
    QCOMPARE(finished.front(), (QVariantList{QStringLiteral("%1: %2").arg(tsv, QString::fromLocal8Bit(std::generic_category().message(ECANCELED).c_str())), true}));
    QCOMPARE(Entries(folder), (QStringList{"view.png", "view.tsv"}));
    QCOMPARE(Contents(png), std::string("old"));
  }

  void savingAnUnfinishedMapWritesNothing() {
    window_ = std::make_unique<MapWindow>(DefaultView(), 2);
    QTemporaryDir folder;
    ModalAnswers answers({Press(QMessageBox::Ok)});
    TriggerSave();
    QVERIFY(answers.Done());
    QCOMPARE(answers.Texts(), QStringList{QStringLiteral("The map is still being drawn; save it once it is complete.")});
    QVERIFY(!window_->Saver()->Saving());
    QVERIFY(QDir(folder.path()).isEmpty());
  }

  // Over a square map of a power of two pixels, each cell 1 wide, the
  // centres are halves: start texts that solve --trace reads to the very
  // same point.
  // On a parameter plane the path starts from the fixed point and solves
  // with the pixel's a and c.
  void thePathIsTheTracedSolve_data() {
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");
    QTest::addColumn<bool>("parameters");
    const int size = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? 128 : 64;
    QTest::newRow("a fault") << 2 << 30 << false;
    QTest::newRow("other corner") << 60 << 4 << false;
    // From (4.5, 0.15, 3.5).
    QTest::newRow("converges") << 4 << size - 4 << false;
    // a = 4.5, c = size - 0.5 from (1, 0.15, 1).
    QTest::newRow("converges on a parameter plane") << 4 << 0 << true;
    QTest::newRow("inside a parameter plane") << 40 << 20 << true;
  }
  // Even pixels, which a widget position reaches also at two map pixels per
  // widget pixel.
  void thePathIsTheTracedSolve() {
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(bool, parameters);
    window_ = std::make_unique<MapWindow>(DefaultView(), 2);
    window_->Canvas()->setFixedSize(64, 64);
    window_->show();
    const double ratio = window_->Canvas()->devicePixelRatioF();
    const int size = static_cast<int>(64 * ratio);
    BasinTexts view = DefaultView();
    view.across = (parameters ? "a=0:" : "x1=0:") + std::to_string(size);
    view.down = (parameters ? "c=0:" : "x3=0:") + std::to_string(size);
    QTRY_COMPARE(window_->Canvas()->MapSize(), QSize(size, size));
    QVERIFY(window_->ShowView(view));
    QCOMPARE(window_->Frame().Grid().width, size);
    QTest::mouseClick(window_->Canvas(), Qt::LeftButton, {}, QPointF(i / ratio, j / ratio).toPoint());
    QVERIFY(window_->Path().has_value());

    const std::string across = std::to_string(i) + ".5";
    const std::string up = std::to_string(size - j - 1) + ".5";
    const std::string x1 = parameters ? "1" : across, x3 = parameters ? "1" : up;
    QCOMPARE(window_->PathStart(), QString::fromStdString(x1 + "\t0.15\t" + x3));
    std::vector<std::string> lines;
    std::vector<std::array<Extended, 3>> points;
    const std::string a = parameters ? across : "5", c = parameters ? up : "1";
    const ComputeInputs inputs{a, "2", c, x1, "0.15", x3, "100", 18};
    try {
      cli::ComputeTraced(inputs, [&](int k, const Extended (&x)[3], Extended change) {
        lines.push_back(TraceLine(k, x, change));
        points.push_back({x[0], x[1], x[2]});
      });
    } catch (const Exception&) {
    }
    const NewtonPath& path = *window_->Path();
    QCOMPARE(path.lines, lines);
    // Ctrl+C: the start point, then the lines as solve --trace writes them.
    const QString startLine = QStringLiteral("0\t") + window_->PathStart() + u'\n';
    QString traced = startLine;
    for (const std::string& line : lines) traced += QString::fromStdString(line) + u'\n';
    QCOMPARE(window_->PathLines(), traced);
    QGuiApplication::clipboard()->clear();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_->Canvas(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), traced);
    QCOMPARE(path.points.size(), points.size() + 1);
    for (std::size_t k = 0; k < points.size(); ++k)
      for (std::size_t c = 0; c < 3; ++c) QVERIFY(path.points[k + 1][c] == points[k][c]);
    QCOMPARE(window_->Canvas()->Path().size(), path.points.size());
    const QString listed = window_->Panel()->PathList()->toPlainText();
    QVERIFY(listed.startsWith(startLine + QString::fromStdString(lines.front())));
    // The window's own words, not the result box's Polish.
    QVERIFY2(!listed.contains(QStringLiteral("iteracji")), qPrintable(listed));
    if (QByteArray(QTest::currentDataTag()).startsWith("converges")) {
      QCOMPARE(path.outcome, basin::PixelOutcome::Converged);
      QVERIFY2(listed.contains(QStringLiteral("Converged at iteration %1:").arg(path.iterations)), qPrintable(listed));
    }
  }

  // At a depth where 15 digits name a whole row of pixels alike, the start
  // point is shown, copied and put first in the copied path with the digits
  // that read back as the pixel's own, whatever the separator: `solve
  // --trace` from the copied texts runs the path drawn, bit for bit.  The
  // reader makes a few extended reals from no text: the status line marks
  // those, and the texts are the nearest.
  void theCopiedStartPointSolvesThePathDrawn_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("i");  // the first pixel tried, then every other one after it
    QTest::addColumn<int>("j");
    QTest::addColumn<bool>("named");  // whether a text reads back as each quantity
    QTest::newRow("deep, top left") << "." << 2 << 2 << true;
    QTest::newRow("deep, middle") << "." << 32 << 24 << true;
    QTest::newRow("deep, lower right") << "." << 40 << 40 << true;
    QTest::newRow("deep, with a comma") << "," << 20 << 10 << true;
    QTest::newRow("deep, named by no text") << "." << 2 << 2 << false;
  }
  // Even pixels, which a widget position reaches also at two map pixels per
  // widget pixel.
  void theCopiedStartPointSolvesThePathDrawn() {
    QFETCH(QString, separator);
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(bool, named);
    DecimalSeparatorChar = separator.front().toLatin1();
    const auto withSeparator = [&](std::string text) {
      std::replace(text.begin(), text.end(), '.', DecimalSeparatorChar);
      return text;
    };
    // The README's deep zoom.
    BasinTexts view = DefaultView();
    view.across = withSeparator("x1=2.347462860375527235244046772825710762005:2.347462860375527475244046772825710762005");
    view.down = withSeparator("x3=3.751544833408362969391364837792934849859:3.751544833408363119391364837792934849859");
    Open(view);
    const BasinGrid& grid = window_->Frame().Grid();
    const auto namedAt = [&] {
      const QuantityPoint point = PointOfPixel(grid, i, j);
      return TextOfValue(point[0]).readsBack && TextOfValue(point[1]).readsBack && TextOfValue(point[2]).readsBack;
    };
    while (namedAt() != named && j < grid.height) {
      i += 2;
      if (i >= grid.width) std::tie(i, j) = std::pair(2, j + 2);
    }
    QVERIFY(j < grid.height);
    const double ratio = window_->Canvas()->devicePixelRatioF();
    QTest::mouseClick(window_->Canvas(), Qt::LeftButton, {}, QPointF(i / ratio, j / ratio).toPoint());
    QVERIFY(window_->Path().has_value());
    const NewtonPath& path = *window_->Path();

    auto* copyStart = window_->Panel()->findChild<QPushButton*>(QStringLiteral("copyStart"));
    QVERIFY(copyStart);
    QGuiApplication::clipboard()->clear();
    copyStart->click();
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, window_->PathStart());
    const QStringList texts = copied.split(u'\t');
    QCOMPARE(texts.size(), 3);
    const QuantityPoint point = PointOfPixel(grid, i, j);
    QStringList shown;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::string text = texts[static_cast<int>(k)].toStdString();
      QVERIFY2(text == ExtendedToReadBackText(point[k]), qPrintable(QString::fromStdString(text + " / " + ExtendedToReadBackText(point[k]))));
      const bool readsBack = BitsOf(TextToExtended(text)) == BitsOf(point[k]);
      shown << (readsBack ? QString() : QStringLiteral("≈")) + texts[static_cast<int>(k)];
    }
    emit window_->Canvas()->Hovered(QPointF(i + 0.5, j + 0.5));
    const QString status = window_->statusBar()->currentMessage();
    QVERIFY2(status.startsWith(shown.join(QStringLiteral("  ")) + QStringLiteral(" — ")), qPrintable(status));
    if (!named) return;

    // newton3-cli solve --trace, with the copied texts as its options.
    std::vector<std::string> words{"newton3-cli", "solve", "--separator", separator.toStdString(), "--trace"};
    const std::pair<const char*, std::string> options[] = {
        {"--a", view.a}, {"--b", view.b}, {"--c", view.c}, {"--x1", texts[0].toStdString()},
        {"--x2", texts[1].toStdString()}, {"--x3", texts[2].toStdString()}};
    for (const auto& [option, text] : options) words.insert(words.end(), {option, text});
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    const auto parsed = cli::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), stdout, stderr);
    QVERIFY(std::holds_alternative<cli::Invocation>(parsed));
    const auto& solve = std::get<cli::SolveTexts>(std::get<cli::Invocation>(parsed).subcommand);
    QVERIFY(solve.trace);
    const ComputeInputs inputs{solve.a,  solve.b,  solve.c,  solve.x1, solve.x2,
                               solve.x3, solve.iterationLimit, solve.places};
    std::FILE* trace = std::tmpfile();
    std::FILE* out = std::tmpfile();
    try {
      cli::RunSolve(inputs, out, trace);
    } catch (const Exception&) {
    }
    std::rewind(trace);
    QString traced;
    for (int c; (c = std::fgetc(trace)) != EOF;) traced += QChar(c);
    std::fclose(trace);
    std::fclose(out);
    QCOMPARE(window_->PathLines(), QStringLiteral("0\t") + copied + u'\n' + traced);
    // The iterates themselves, bit for bit.
    std::vector<std::array<Extended, 3>> points;
    try {
      cli::ComputeTraced(inputs, [&](int, const Extended (&x)[3], Extended) { points.push_back({x[0], x[1], x[2]}); });
    } catch (const Exception&) {
    }
    QCOMPARE(path.points.size(), points.size() + 1);
    for (std::size_t k = 0; k < points.size(); ++k)
      for (std::size_t c = 0; c < 3; ++c) QVERIFY(BitsOf(path.points[k + 1][c]) == BitsOf(points[k][c]));
    QCOMPARE(window_->Panel()->PathList()->toPlainText().section(u'\n', 0, 0), QStringLiteral("0\t") + copied);
  }

  // The keys the README lists move the map at once on opening, and again
  // once a view typed into the panel is entered: the map has the focus.
  void theMapHasTheKeys_data() {
    QTest::addColumn<QString>("entered");  // the field a view is entered in; empty: none
    QTest::newRow("on opening") << QString();
    QTest::newRow("after a view is entered") << "acrossHi";
  }
  void theMapHasTheKeys() {
    QFETCH(QString, entered);
    Open();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    const std::string opening = window_->View().across;
    if (!entered.isEmpty()) {
      auto* field = window_->Panel()->findChild<QLineEdit*>(entered);
      QVERIFY(field);
      field->setFocus();
      field->selectAll();
      QTest::keyClicks(field, QStringLiteral("5"));
      QTest::keyClick(field, Qt::Key_Return);
      QCOMPARE(window_->View().across, std::string("x1=0:5"));
      WaitForFrame();
    }
    QCOMPARE(QApplication::focusWidget(), window_->Canvas());
    const BasinTexts before = window_->View();
    const QString x2 = window_->Panel()->findChild<QLineEdit*>(QStringLiteral("x2"))->text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus);
    QVERIFY(window_->View().across != before.across);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QCOMPARE(window_->View().across, opening);
    QCOMPARE(window_->Panel()->findChild<QLineEdit*>(QStringLiteral("x2"))->text(), x2);
    WaitForFrame();
  }

  // Edit > Copy the Newton path is offered only while there is a path.
  void copyingThePathNeedsAPath() {
    Open();
    QAction* copy = nullptr;
    for (QAction* action : window_->findChildren<QAction*>())
      if (action->shortcut() == QKeySequence(QKeySequence::Copy)) copy = action;
    QVERIFY(copy);
    QVERIFY(!copy->isEnabled());
    QTest::mouseClick(window_->Canvas(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(window_->Path().has_value());
    QVERIFY(copy->isEnabled());
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), window_->PathLines());
    // Another system: the path goes, and the copy with it.
    auto* a = window_->Panel()->findChild<QLineEdit*>(QStringLiteral("a"));
    a->setText(QStringLiteral("4"));
    QTest::keyClick(a, Qt::Key_Return);
    QVERIFY(!window_->Path().has_value());
    QVERIFY(!copy->isEnabled());
    WaitForFrame();
  }

  // Each failure's swatch stands out from the list it is in: white on white
  // is framed.
  void eachFailureSwatchShowsOnItsList_data() {
    QTest::addColumn<int>("outcome");
    for (int outcome = 1; outcome < basin::OutcomeCount; ++outcome)
      QTest::newRow(qPrintable(MapTexts::Outcome(static_cast<basin::PixelOutcome>(outcome)))) << outcome;
  }
  void eachFailureSwatchShowsOnItsList() {
    QFETCH(int, outcome);
    Open();
    auto* failures = window_->Panel()->findChild<QTreeWidget*>(QStringLiteral("failures"));
    QVERIFY(failures);
    const QTreeWidgetItem* item = failures->topLevelItem(outcome - 1);
    QVERIFY(item);
    QCOMPARE(item->text(0), MapTexts::Outcome(static_cast<basin::PixelOutcome>(outcome)));
    const QImage swatch = item->icon(0).pixmap(12, 12).toImage();
    const basin::Rgb colour = basin::OutcomeColour(static_cast<basin::PixelOutcome>(outcome));
    QCOMPARE(QColor(swatch.pixel(6, 6)), QColor(colour.red, colour.green, colour.blue));
    const QColor list = failures->palette().color(QPalette::Base), edge = swatch.pixelColor(0, 6);
    const int contrast = std::abs(qGray(edge.rgb()) - qGray(list.rgb()));
    QVERIFY2(contrast > 64, qPrintable(QStringLiteral("%1 on %2").arg(edge.name(), list.name())));
  }

  // A parameter-plane pixel opens the start-point map of its parameters,
  // through its start point, and back: each kind of plane walks its own
  // history, and the path stays, the same run in both.
  void eachPlaneKeepsItsOwnHistory() {
    Open();
    const BasinTexts first = window_->View();
    QAction* other = window_->OtherPlaneAction();
    QVERIFY(!other->isEnabled());
    // A start point, then its parameter plane.
    window_->TraceFrom(QPointF(10.5, 20.5));
    const QuantityPoint start = window_->PathPoint();
    const QString lines = window_->PathLines();
    QVERIFY(other->isEnabled());
    other->trigger();
    const BasinTexts opened = window_->View();
    QCOMPARE(opened.across, DefaultParameterView().across);
    QCOMPARE(opened.down, DefaultParameterView().down);
    QCOMPARE(window_->Frame().Grid().across.coordinate, 3);
    for (int k = 0; k < 3; ++k) QCOMPARE(BitsOf(window_->Frame().Grid().x[k]), BitsOf(start[static_cast<std::size_t>(k)]));
    QCOMPARE(window_->Panel()->View().fixed, opened.fixed);
    QCOMPARE(window_->PathLines(), lines);
    WaitForFrame();
    // A step in the parameter plane, then a pixel of it to the start points.
    QTest::keyClick(window_.get(), Qt::Key_Plus);
    const BasinTexts zoomed = window_->View();
    WaitForFrame();
    window_->TraceFrom(QPointF(30.5, 12.5));
    const QuantityPoint pixel = window_->PathPoint();
    other->trigger();
    const BasinGrid& grid = window_->Frame().Grid();
    QCOMPARE(window_->View().across, first.across);
    QCOMPARE(window_->View().down, first.down);
    QCOMPARE(BitsOf(grid.a), BitsOf(pixel[3]));
    QCOMPARE(BitsOf(grid.b), BitsOf(pixel[4]));
    QCOMPARE(BitsOf(grid.c), BitsOf(pixel[5]));
    QCOMPARE(BitsOf(grid.x[1]), BitsOf(start[1]));
    QCOMPARE(window_->Panel()->View().a, window_->View().a);
    WaitForFrame();
    // Back walks the start points' views only: the first one, then no further.
    for (int step = 0; step < 2; ++step) QTest::keyClick(window_.get(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(window_->View().a, first.a);
    QCOMPARE(window_->View().across, first.across);
    WaitForFrame();
    // The parameter plane again, where its history was, through the first
    // map's parameters: the point it came from.
    window_->TraceFrom(QPointF(40.5, 8.5));
    other->trigger();
    QCOMPARE(window_->View().across, zoomed.across);
    QCOMPARE(window_->View().down, zoomed.down);
    QTest::keyClick(window_.get(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(window_->View().across, zoomed.across);
    QCOMPARE(window_->View().a, opened.a);
    WaitForFrame();
  }

  // A parameter plane opens coloured by its roots' x1, the engine's colours,
  // with the colour bar in place of the roots' table; each kind of plane
  // keeps the rule chosen for it, and another coordinate draws anew.
  void aParameterPlaneIsColouredByValue() {
    Open(DefaultParameterView());
    const auto shows = [this](basin::ColourRule rule) {
      const BasinGrid& grid = window_->Frame().Grid();
      QCOMPARE(grid.colours, rule);
      const bool values = !basin::NumbersRoots(rule);
      QCOMPARE(window_->Panel()->ColourBar()->isVisible(), values);
      QCOMPARE(window_->Panel()->Legend()->isVisible(), !values);
      const basin::BasinMap map = basin::ComputeBasinMap(grid, 1);
      QCOMPARE(map.roots.empty(), values);
      const basin::MapColours colours(rule, map);
      const QImage& image = window_->Frame().Image();
      for (int j = 0; j < grid.height; ++j)
        for (int i = 0; i < grid.width; ++i) {
          const basin::Rgb colour = colours.Of(map.pixels[static_cast<std::size_t>(j * grid.width + i)]);
          QCOMPARE(image.pixel(i, j), qRgb(colour.red, colour.green, colour.blue));
        }
    };
    shows(basin::ColourRule::ValueX1);
    QVERIFY(!window_->Panel()->ColourBar()->pixmap().isNull());
    // The status line gives a converged pixel's root all the same, solved again.
    const BasinGrid& grid = window_->Frame().Grid();
    const basin::BasinMap numbered = basin::ComputeBasinMap([&] {
      BasinGrid byRoot = grid;
      byRoot.colours = basin::ColourRule::FirstMet;
      return byRoot;
    }(), 1);
    int hovered = 0;
    for (int j = 0; j < grid.height && hovered < 3; j += 5)
      for (int i = 0; i < grid.width && hovered < 3; i += 7) {
        const basin::Pixel& pixel = numbered.pixels[static_cast<std::size_t>(j * grid.width + i)];
        if (pixel.outcome != basin::PixelOutcome::Converged) continue;
        ++hovered;
        emit window_->Canvas()->Hovered(QPointF(i + 0.5, j + 0.5));
        const QString root = QString::fromStdString(numbered.roots[pixel.root].texts).replace(QLatin1Char('\t'), QStringLiteral("  "));
        const QString now = window_->statusBar()->currentMessage();
        QVERIFY2(now.endsWith(QStringLiteral(", root: ") + root), qPrintable(now));
      }
    QCOMPARE(hovered, 3);
    ChooseColours("value:x3");
    WaitForFrame();
    shows(basin::ColourRule::ValueX3);
    window_->TraceFrom(QPointF(10.5, 20.5));
    window_->OtherPlaneAction()->trigger();
    WaitForFrame();
    shows(basin::ColourRule::Root);
    window_->TraceFrom(QPointF(10.5, 20.5));
    window_->OtherPlaneAction()->trigger();
    WaitForFrame();
    shows(basin::ColourRule::ValueX3);
  }

  // The panel varies any two quantities: a varied one's field is disabled,
  // and a coordinate that no axis varies any more is fixed at its field.
  void thePanelChoosesAnyTwoQuantities() {
    Open();
    auto* across = window_->Panel()->findChild<QComboBox*>(QStringLiteral("acrossName"));
    auto* a = window_->Panel()->findChild<QLineEdit*>(QStringLiteral("a"));
    auto* x1 = window_->Panel()->findChild<QLineEdit*>(QStringLiteral("x1"));
    QVERIFY(a->isEnabled());
    QVERIFY(!x1->isEnabled());
    across->setCurrentIndex(3);
    emit across->activated(3);
    QCOMPARE(window_->View().across, std::string("a=0:6"));
    QCOMPARE(window_->View().fixed, (std::vector<std::string>{"x1=1", "x2=0.15"}));
    QCOMPARE(window_->Frame().Grid().across.coordinate, 3);
    QVERIFY(!a->isEnabled());
    QVERIFY(x1->isEnabled());
    QVERIFY(window_->windowTitle().endsWith(QStringLiteral("a × x3, x1 = 1, x2 = 0.15")));
    WaitForFrame();
  }

  // A render that fails (out of memory, no threads) says why and leaves no
  // progress bar standing at its last figure.
  void aFailedRenderEndsItsProgress() {
    Open();
    auto* progress = window_->findChild<QProgressBar*>();
    QVERIFY(window_->ShowView(DefaultParameterView()));
    QVERIFY(progress->isVisible());
    auto* renderer = window_->findChild<MapRenderer*>();
    emit renderer->RenderFailed(window_->Frame().Generation(), QStringLiteral("Out of memory"));
    QVERIFY(!progress->isVisible());
    QCOMPARE(window_->statusBar()->currentMessage(), QStringLiteral("Out of memory"));
  }

  // A drag pans instead; the path stays as it was.
  void aDragIsNoClick() {
    Open();
    const std::uint64_t generation = window_->Frame().Generation();
    QTest::mousePress(window_->Canvas(), Qt::LeftButton, {}, QPoint(10, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 20), window_->Canvas()->mapToGlobal(QPointF(30, 20)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(window_->Canvas(), &move);
    QTest::mouseRelease(window_->Canvas(), Qt::LeftButton, {}, QPoint(30, 20));
    QVERIFY(!window_->Path().has_value());
    QVERIFY(window_->Frame().Generation() != generation);
    QVERIFY(window_->View().across != DefaultView().across);
    WaitForFrame();
  }

  void badInputMarksItsFieldAndKeepsTheMap_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("separator");
    QTest::newRow("not a number") << "a" << "5x" << QStringList{"a"} << "'5x' is not a number" << ".";
    QTest::newRow("out of range") << "acrossHi" << "1e5000" << QStringList{"acrossHi"}
                                  << "'1e5000' is out of range: too large or too small to compute with" << ".";
    QTest::newRow("reversed") << "acrossLo" << "7" << QStringList{"acrossHi", "acrossLo", "acrossName"}
                              << "The range is reversed: its first end must be below its second" << ".";
    QTest::newRow("empty") << "upHi" << "0" << QStringList{"upHi", "upLo", "upName"}
                           << "The range is empty: its ends are the same number" << ".";
    QTest::newRow("limit 0") << "limit" << "0" << QStringList{"limit"} << "The iteration limit must be at least 1"
                             << ".";
    QTest::newRow("limit no number") << "limit" << "1.5" << QStringList{"limit"} << "'1.5' is not a whole number"
                                     << ".";
    QTest::newRow("bad fixed") << "x2" << "" << QStringList{"x2"} << "'' is not a number" << ".";
    // The separator is the locale's: the other one is named as the reason.
    QTest::newRow("a comma where a point is the separator")
        << "x2" << "0,15" << QStringList{"x2"} << "'0,15' is not a number: the decimal separator is '.'" << ".";
    QTest::newRow("a point where a comma is the separator")
        << "x2" << "0.15" << QStringList{"x2"} << "'0.15' is not a number: the decimal separator is ','" << ",";
  }
  // Marked, and said in the status bar as well.
  void badInputMarksItsFieldAndKeepsTheMap() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, marked);
    QFETCH(QString, reason);
    QFETCH(QString, separator);
    DecimalSeparatorChar = separator.front().toLatin1();
    Open();
    const std::uint64_t generation = window_->Frame().Generation();
    const QImage image = window_->Frame().Image();
    auto* edit = window_->Panel()->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
    QStringList fields = window_->Panel()->MarkedFields();
    fields.sort();
    QCOMPARE(fields, marked);
    QCOMPARE(edit->toolTip(), reason);
    QCOMPARE(window_->statusBar()->currentMessage(), reason);
    QCOMPARE(window_->Frame().Generation(), generation);
    QCOMPARE(window_->Frame().Image(), image);
    QCOMPARE(window_->View().a, DefaultView().a);
    // Put right, the field reads and the map follows it.
    edit->setText(field == "a" ? "4" : QString::fromStdString(field == "limit" ? "50" : field == "x2" ? "0" + std::string(1, DecimalSeparatorChar) + "2" : field == "acrossLo" ? "1" : field == "acrossHi" ? "6" : "5"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(window_->Panel()->MarkedFields().isEmpty());
    QVERIFY(window_->Frame().Generation() != generation);
    WaitForFrame();
  }

  // Each fault that the grid's check finds reaches the panel as a value and
  // marks the fields of its part, whatever the messages call the options;
  // the size's faults mark the panel itself, none of its fields.
  void eachGridFaultMarksItsPart_data() {
    QTest::addColumn<QStringList>("edits");  // field=text, or upName=index
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("fault");
    const QSize small(40, 30);
    const QStringList across{"acrossHi", "acrossLo", "acrossName"}, up{"upHi", "upLo", "upName"};
    const auto row = [](const char* name, QStringList edits, QSize size, QStringList marked, ViewField field,
                        basin::GridFault fault) {
      QTest::newRow(name) << edits << size << marked << static_cast<int>(field) << static_cast<int>(fault);
    };
    row("limit below one", {"limit=0"}, small, {"limit"}, ViewField::Limit, basin::GridFault::LimitBelowOne);
    row("across empty", {"acrossHi=0"}, small, across, ViewField::Across, basin::GridFault::EmptyRange);
    row("up reversed", {"upLo=7"}, small, up, ViewField::Down, basin::GridFault::ReversedRange);
    row("across infinite", {"acrossLo=-1e4932", "acrossHi=1e4932"}, small, across, ViewField::Across,
        basin::GridFault::InfiniteRange);
    row("coordinate twice", {"upName=0"}, small, up, ViewField::Down, basin::GridFault::CoordinateTwice);
    row("no pixels", {}, QSize(0, 30), {}, ViewField::Size, basin::GridFault::NoPixels);
    row("too many pixels", {}, QSize(70000, 70000), {}, ViewField::Size, basin::GridFault::TooManyPixels);
    row("over the memory", {}, QSize(65536, 65535), {}, ViewField::Size, basin::GridFault::OverMemoryBudget);
  }
  void eachGridFaultMarksItsPart() {
    QFETCH(QStringList, edits);
    QFETCH(QSize, size);
    QFETCH(QStringList, marked);
    QFETCH(int, field);
    QFETCH(int, fault);
    Open();
    MapPanel* panel = window_->Panel();
    for (const QString& edit : edits) {
      const QString name = edit.section(QLatin1Char('='), 0, 0), value = edit.section(QLatin1Char('='), 1);
      if (auto* combo = panel->findChild<QComboBox*>(name))
        combo->setCurrentIndex(value.toInt());
      else
        panel->findChild<QLineEdit*>(name)->setText(value);
    }
    QVERIFY(!panel->ReadFields(size.width(), size.height()));
    QStringList fields = panel->MarkedFields();
    fields.sort();
    QCOMPARE(fields, marked);
    const QWidget* first = marked.isEmpty() ? panel : panel->findChild<QWidget*>(marked.front());
    QVERIFY(first->property("marked").toBool());
    const auto problem = std::get<ViewProblem>(CheckView(panel->View(), size.width(), size.height()));
    QCOMPARE(problem.field, static_cast<ViewField>(field));
    QCOMPARE(problem.fault, ViewFault::Grid);
    QCOMPARE(problem.grid, static_cast<basin::GridFault>(fault));
    QCOMPARE(first->toolTip(), MapTexts::Problem(problem));
  }

  // Every view change shows at once the old picture where its points lie
  // now, until the new view's bands cover it; a change of the system or the
  // plane starts grey.
  void aViewChangeShowsTheOldPictureMoved_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("moved");
    QTest::newRow("drag") << "drag" << true;
    QTest::newRow("wheel in") << "wheel in" << true;
    QTest::newRow("key out") << "-" << true;
    QTest::newRow("arrow key") << "right" << true;
    QTest::newRow("rectangle") << "rectangle" << true;
    QTest::newRow("history") << "back" << true;
    QTest::newRow("ranges typed") << "ranges" << true;
    QTest::newRow("another c") << "c" << false;
  }
  void aViewChangeShowsTheOldPictureMoved() {
    QFETCH(QString, change);
    QFETCH(bool, moved);
    Open();
    if (change == "back") {
      emit window_->Canvas()->PanRequested(QPointF(7, 3));
      WaitForFrame();
    }
    const BasinGrid before = window_->Frame().Grid();
    const QImage old = window_->Frame().Image();
    BasinTexts texts = window_->View();
    if (change == "drag") emit window_->Canvas()->PanRequested(QPointF(10, -4));
    if (change == "wheel in") emit window_->Canvas()->ZoomRequested(QPointF(20, 15), 1.25);
    if (change == "-") QTest::keyClick(window_.get(), Qt::Key_Minus);
    if (change == "right") QTest::keyClick(window_.get(), Qt::Key_Right);
    if (change == "rectangle") emit window_->Canvas()->ZoomToRequested(QPointF(5, 5), QPointF(40, 30));
    if (change == "back") QTest::keyClick(window_.get(), Qt::Key_Left, Qt::AltModifier);
    if (change == "ranges") texts.across = "x1=1:5";
    if (change == "c") texts.c = "1.5";
    if (change == "ranges" || change == "c") QVERIFY(window_->ShowView(texts));
    const BasinGrid& after = window_->Frame().Grid();
    const QImage& image = window_->Frame().Image();
    QVERIFY(!window_->Frame().Complete());
    QVERIFY(window_->findChild<QProgressBar*>()->isVisible());
    int compared = 0;
    for (int j = 0; j < after.height; ++j)
      for (int i = 0; i < after.width; ++i) {
        Extended across, up;
        PointAt(after, i + 0.5, j + 0.5, across, up);
        double x, y;
        PositionOf(before, across, up, x, y);
        const QRgb shown = image.pixel(i, j);
        const bool inside = x >= 0 && y >= 0 && x < before.width && y < before.height;
        if (!moved || !inside) {
          if (!moved || x < -1 || y < -1 || x > before.width + 1 || y > before.height + 1)
            QCOMPARE(shown, qRgb(0x80, 0x80, 0x80));
          continue;
        }
        // Away from the edges of the old pixels and picture, where rounding
        // decides.
        const double fx = x - std::floor(x), fy = y - std::floor(y);
        if (fx < 0.1 || fx > 0.9 || fy < 0.1 || fy > 0.9 || x < 1 || y < 1 || x > before.width - 1 ||
            y > before.height - 1)
          continue;
        QCOMPARE(shown, old.pixel(static_cast<int>(x), static_cast<int>(y)));
        ++compared;
      }
    QVERIFY(!moved || compared > after.width * after.height / 10);
    WaitForFrame();
    QVERIFY(!window_->findChild<QProgressBar*>()->isVisible());
  }

  // A key held down goes no faster than the picture follows: its repeats,
  // sent faster than any frame is drawn, leave the picture of its first step
  // (the old one moved), never an all-grey map; once that frame covers the
  // map the next repeat steps on.  A key pressed anew always steps.
  void aHeldKeyWaitsForThePicture_data() {
    QTest::addColumn<bool>("parameters");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("flagged");  // the repeats flagged as such
    QTest::newRow("parameter plane, right arrow") << true << int{Qt::Key_Right} << true;
    QTest::newRow("parameter plane, right arrow, unflagged") << true << int{Qt::Key_Right} << false;
    QTest::newRow("parameter plane, zoom out") << true << int{Qt::Key_Minus} << true;
    QTest::newRow("start-point map, up arrow") << false << int{Qt::Key_Up} << true;
  }
  void aHeldKeyWaitsForThePicture() {
    QFETCH(bool, parameters);
    QFETCH(int, key);
    QFETCH(bool, flagged);
    Open(parameters ? DefaultParameterView() : DefaultView());
    const auto ranges = [this] { return window_->View().across + ' ' + window_->View().down; };
    const std::string opened = ranges();
    QTest::keyClick(window_.get(), static_cast<Qt::Key>(key));
    const std::string stepped = ranges();
    const QImage moved = window_->Frame().Image();
    QVERIFY(stepped != opened);
    // As the X server repeats a held key: a release and a press at the same
    // time, which the platform flags as repeats, or may not.
    ulong time = 1000;
    const auto repeat = [&] {
      time += 40;
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), flagged);
      release.setTimestamp(time);
      QApplication::sendEvent(window_.get(), &release);
      qt_sendShortcutOverrideEvent(window_.get(), time, key, Qt::NoModifier, QString(), flagged);
    };
    for (int k = 0; k < 30; ++k) repeat();
    QCOMPARE(ranges(), stepped);
    const QImage& image = window_->Frame().Image();
    QCOMPARE(image, moved);
    qsizetype known = 0;
    for (int j = 0; j < image.height(); ++j)
      for (int i = 0; i < image.width(); ++i) known += image.pixel(i, j) != qRgb(0x80, 0x80, 0x80);
    QVERIFY2(known > image.width() * image.height() / 3, qPrintable(QString::number(known)));
    QTRY_VERIFY_WITH_TIMEOUT(window_->Frame().Covered(), FrameTimeoutMs);
    repeat();
    const std::string onwards = ranges();
    QVERIFY(onwards != stepped);
    QTest::keyClick(window_.get(), static_cast<Qt::Key>(key));
    QVERIFY(ranges() != onwards);
  }

  // A resize keeps the centre and the size of a pixel; the ranges follow
  // the window's shape, and the panel shows them.
  void aResizeKeepsTheCentreAndTheScale() {
    Open();
    const BasinGrid before = window_->Frame().Grid();
    window_->Canvas()->setFixedSize(96, 40);
    const double ratio = window_->Canvas()->devicePixelRatioF();
    QTRY_COMPARE(window_->Frame().Grid().width, static_cast<int>(96 * ratio));
    const BasinGrid after = window_->Frame().Grid();
    QCOMPARE(after.height, static_cast<int>(40 * ratio));
    const auto near = [](Extended x, Extended y) { return std::fabs(x - y) <= 1e-15L * std::fabs(y); };
    QVERIFY(near((after.across.hi - after.across.lo) / after.width, (before.across.hi - before.across.lo) / before.width));
    QVERIFY(near((after.down.hi - after.down.lo) / after.height, (before.down.hi - before.down.lo) / before.height));
    QVERIFY(near(after.across.lo + after.across.hi, before.across.lo + before.across.hi));
    QVERIFY(near(after.down.lo + after.down.hi, before.down.lo + before.down.hi));
    QCOMPARE(window_->Panel()->View().across, window_->View().across);
    QVERIFY(window_->View().across != "x1=0:6");
    WaitForFrame();
  }

  // Zooming in goes on until two neighbouring pixels would start from the
  // same point, or solve with the same parameters, and stops there with a
  // message.
  void zoomingStopsAtTheLastBit_data() {
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("up");
    QTest::newRow("start points") << "x1=0:6" << "x3=0:6";
    QTest::newRow("parameters") << "a=0:6" << "c=0:6";
  }
  void zoomingStopsAtTheLastBit() {
    QFETCH(QString, across);
    QFETCH(QString, up);
    BasinTexts view = DefaultView();
    view.across = across.toStdString();
    view.down = up.toStdString();
    Open(view);
    BasinTexts last;
    int steps = 0;
    for (; steps < 400 && window_->View().across != last.across; ++steps) {
      last = window_->View();
      QTest::keyClick(window_.get(), Qt::Key_Plus);
    }
    QVERIFY(steps < 400);
    const BasinGrid& grid = window_->Frame().Grid();
    // Far below what 15 digits could tell apart.
    QVERIFY((grid.across.hi - grid.across.lo) / 6 < 1e-15L);
    const QString message = window_->statusBar()->currentMessage();
    QVERIFY2(message.startsWith(QStringLiteral("The zoom limit is reached")), qPrintable(message));
    WaitForFrame();
  }

  // Back, forward and home walk the views seen, the panel showing each.
  void historySteps() {
    Open();
    const BasinTexts first = window_->View();
    emit window_->Canvas()->ZoomRequested(QPointF(10, 10), 2);
    const BasinTexts second = window_->View();
    emit window_->Canvas()->PanRequested(QPointF(5, 0));
    const BasinTexts third = window_->View();
    QTest::keyClick(window_.get(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(window_->View().across, second.across);
    QCOMPARE(window_->Panel()->View().across, second.across);
    QTest::keyClick(window_.get(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(window_->View().across, first.across);
    QTest::keyClick(window_.get(), Qt::Key_Right, Qt::AltModifier);
    QTest::keyClick(window_.get(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window_->View().across, third.across);
    QTest::keyClick(window_.get(), Qt::Key_Home);
    QCOMPARE(window_->View().across, first.across);
    QCOMPARE(window_->View().down, first.down);
    WaitForFrame();
  }

  // The texts of a zoomed view are rounded; the inverse zoom still gives
  // back the very view it came from.
  void theInverseZoomReturnsToTheView_data() {
    QTest::addColumn<QString>("zooms");
    QTest::addColumn<QString>("across");
    QTest::newRow("+ then -") << "+-" << "x1=0:6";
    QTest::newRow("- then +") << "-+" << "x1=0:6";
    QTest::newRow("+ + - -") << "++--" << "x1=0:6";
    QTest::newRow("wheel in and out at a corner") << "io" << "x1=0:6";
    QTest::newRow("+ then wheel out: no inverse") << "+o" << "";
  }
  void theInverseZoomReturnsToTheView() {
    QFETCH(QString, zooms);
    QFETCH(QString, across);
    BasinTexts start = DefaultView();
    Open(start);
    for (const QChar zoom : zooms) {
      if (zoom == u'+') QTest::keyClick(window_.get(), Qt::Key_Plus);
      if (zoom == u'-') QTest::keyClick(window_.get(), Qt::Key_Minus);
      if (zoom == u'i') emit window_->Canvas()->ZoomRequested(QPointF(3.5, 5.5), 1.25);
      if (zoom == u'o') emit window_->Canvas()->ZoomRequested(QPointF(3.5, 5.5), 1 / 1.25);
    }
    if (across.isEmpty()) {
      QVERIFY(window_->View().across != start.across);
    } else {
      QCOMPARE(QString::fromStdString(window_->View().across), across);
      QCOMPARE(window_->View().down, start.down);
      QCOMPARE(window_->Panel()->View().across, start.across);
    }
    WaitForFrame();
  }

  // The places box takes a number beyond its range as the nearest end.
  void placesTypedAreKeptInRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("places");
    QTest::newRow("19") << "19" << 18;
    QTest::newRow("0") << "0" << 1;
    QTest::newRow("7") << "7" << 7;
  }
  void placesTypedAreKeptInRange() {
    QFETCH(QString, typed);
    QFETCH(int, places);
    Open();
    auto* box = window_->Panel()->findChild<QSpinBox*>(QStringLiteral("places"));
    QVERIFY(box);
    box->selectAll();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->value(), places);
    QCOMPARE(window_->View().places, places);
    QVERIFY(window_->Panel()->MarkedFields().isEmpty());
    WaitForFrame();
  }

  // A view that makes no map keeps the map shown and says why in the
  // window's words, not the command line's.
  void aViewThatMakesNoMapIsRefusedInTheWindowsWords_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty range") << "x" << "x1=1:1" << "The range is empty: its ends are the same number";
    QTest::newRow("no quantity") << "fix" << "x4=1" << "'x4' is not a quantity; x1, x2, x3, a, b and c are";
    QTest::newRow("a fixed quantity varied") << "fix" << "x1=1" << "x1 is varied on the map already";
    QTest::newRow("coordinate twice") << "y" << "x1=0:1" << "x1 is varied across already";
    QTest::newRow("out of range") << "a" << "-1e5000" << "'-1e5000' is out of range: too large or too small to compute with";
    QTest::newRow("limit") << "limit" << "0" << "The iteration limit must be at least 1";
  }
  void aViewThatMakesNoMapIsRefusedInTheWindowsWords() {
    QFETCH(QString, option);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Open();
    BasinTexts view = DefaultView();
    if (option == "fix")
      view.fixed = {text.toStdString()};
    else
      (option == "x" ? view.across : option == "y" ? view.down : option == "a" ? view.a : view.iterationLimit) =
          text.toStdString();
    const std::uint64_t generation = window_->Frame().Generation();
    QVERIFY(!window_->ShowView(view));
    QCOMPARE(window_->statusBar()->currentMessage(), message);
    QCOMPARE(window_->Frame().Generation(), generation);
  }

  // What the status line says of the point under the pointer follows the
  // frame, also when only a key changed it.
  void theStatusLineFollowsTheFrame() {
    Open();
    const QPointF at(10.5, 10.5);
    emit window_->Canvas()->Hovered(at);
    const QString before = window_->statusBar()->currentMessage();
    QTest::keyClick(window_.get(), Qt::Key_Plus);
    WaitForFrame();
    Extended x[3];
    basin::StartPoint(window_->Frame().Grid(), 10, 10, x);
    const QString start = QString::fromStdString(ExtendedToGeneralText(x[0]) + "  " + ExtendedToGeneralText(x[1]) + "  " +
                                                 ExtendedToGeneralText(x[2]));
    const QString now = window_->statusBar()->currentMessage();
    QVERIFY2(now.startsWith(start + QStringLiteral(" — ")), qPrintable(now + " / " + start));
    QVERIFY(now != before);
    QVERIFY(!now.contains(QStringLiteral("provisional")));
    const auto pixel = window_->Frame().PixelAt(10, 10);
    QVERIFY(pixel);
    const int n = pixel->iterations;
    QVERIFY2(now.contains(QStringLiteral(", %1 iteration%2").arg(n).arg(n == 1 ? "" : "s")), qPrintable(now));
    if (pixel->outcome == basin::PixelOutcome::Converged)
      QVERIFY2(now.contains(QStringLiteral("root %1: ").arg(pixel->root + 1)), qPrintable(now));
  }

  // A status line longer than the bar, as a parameter plane's is in a
  // narrow window, ends in an ellipsis and is whole in its tooltip.
  void aLongStatusLineIsWholeInItsTooltip() {
    Open(DefaultParameterView());
    emit window_->Canvas()->Hovered(QPointF(10.5, 10.5));
    auto* bar = qobject_cast<MapStatusBar*>(window_->statusBar());
    QVERIFY(bar);
    const QString message = bar->currentMessage();
    QVERIFY2(message.startsWith(QStringLiteral("a, b, c: ")), qPrintable(message));
    bar->setFixedWidth(bar->fontMetrics().horizontalAdvance(message) / 2);
    QVERIFY(bar->Elided());
    QCOMPARE(bar->toolTip(), message);
  }

  // A count's word agrees with it, in English whatever the locale that has
  // no texts of the window's, and in Polish by its three forms.
  void eachCountHasItsPluralForm_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    const QString window = QStringLiteral("newton3::map::MapWindow"), dialog = QStringLiteral("newton3::map::SaveDialog");
    const QString iterations = QStringLiteral("%n iteration(s)");
    const QString files = QStringLiteral("Replace %n file(s) that are already there?");
    QTest::newRow("one iteration") << "C" << window << iterations << 1 << "1 iteration";
    QTest::newRow("eight iterations") << "en_GB" << window << iterations << 8 << "8 iterations";
    QTest::newRow("in a locale of no texts") << "de_DE" << window << iterations << 0 << "0 iterations";
    QTest::newRow("jedna iteracja") << "pl_PL" << window << iterations << 1 << "1 iteracja";
    QTest::newRow("trzy iteracje") << "pl_PL" << window << iterations << 3 << "3 iteracje";
    QTest::newRow("osiem iteracji") << "pl_PL" << window << iterations << 8 << "8 iteracji";
    QTest::newRow("22 iteracje") << "pl_PL" << window << iterations << 22 << "22 iteracje";
    QTest::newRow("one file") << "C" << dialog << files << 1 << "Replace 1 file that is already there?";
    QTest::newRow("two files") << "C" << dialog << files << 2 << "Replace 2 files that are already there?";
    QTest::newRow("pięć plików") << "pl_PL" << dialog << files << 5 << "Zastąpić 5 istniejących plików?";
  }
  void eachCountHasItsPluralForm() {
    QFETCH(QString, locale);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(int, n);
    QFETCH(QString, expected);
    const MapTranslations texts{QLocale(locale)};
    QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(source), nullptr, n), expected);
  }

  // The legend lists each root of the map once, in the order asked for:
  // numbers as numbers.
  // What the last band drew stays when the frame completes, and a root
  // that the next view holds too keeps its swatch in the legend.
  void aRootKeepsItsHueAcrossRendersAndViews_data() {
    QTest::addColumn<QString>("chosen");
    QTest::newRow("by default") << QString();
    QTest::newRow("by iterations") << "iterations";
  }
  void aRootKeepsItsHueAcrossRendersAndViews() {
    QFETCH(QString, chosen);
    BasinTexts view = DefaultView();
    view.across = "x1=-1:6";
    view.down = "x3=-1:6";
    Open(view);
    if (!chosen.isEmpty()) ChooseColours(chosen.toStdString());
    const auto swatches = [this] {
      std::map<QString, QColor> byTexts;
      const QAbstractItemModel* model = window_->Panel()->Legend()->model();
      for (int row = 0; row < model->rowCount(); ++row) {
        QString texts = model->index(row, 2).data().toString();
        for (int column = 3; column < 5; ++column) texts += QLatin1Char('\t') + model->index(row, column).data().toString();
        byTexts[texts] = model->index(row, 0).data(Qt::DecorationRole).value<QColor>();
      }
      return byTexts;
    };
    const std::map<QString, QColor> before = swatches();
    QVERIFY(before.size() >= 2);

    std::optional<QImage> drawn;
    connect(window_.get(), &MapWindow::ChunkDrawn, [&](std::uint64_t, int stride, bool endsPass) {
      if (stride == 1 && endsPass) drawn = window_->Frame().Image().copy();
    });
    emit window_->Canvas()->ZoomRequested(QPointF(20, 30), 1.5);
    WaitForFrame();
    QVERIFY(drawn);
    QCOMPARE(window_->Frame().Image(), *drawn);
    int shared = 0;
    for (const auto& [texts, colour] : swatches())
      if (const auto found = before.find(texts); found != before.end()) {
        QCOMPARE(colour, found->second);
        ++shared;
      }
    QVERIFY(shared >= 2);
  }

  // While a frame is drawn, a pixel's root is numbered provisionally, its
  // texts kept band by band: they are those the finished map gives it.
  void aProvisionalRootHasTheTextsOfTheFinishedOne() {
    Open(DefaultParameterView());
    ChooseColours("root");
    std::map<std::pair<int, int>, std::string> seen;
    int bands = 0;
    connect(window_.get(), &MapWindow::ChunkDrawn, [&](std::uint64_t, int, bool) {
      ++bands;
      const MapFrame& frame = window_->Frame();
      for (int j = 0; j < frame.Grid().height; ++j)
        for (int i = 0; i < frame.Grid().width; ++i)
          if (const auto pixel = frame.PixelAt(i, j); pixel && pixel->outcome == basin::PixelOutcome::Converged)
            seen.try_emplace({i, j}, frame.RootTexts(*pixel));
    });
    emit window_->Canvas()->ZoomRequested(QPointF(20, 30), 1.5);
    WaitForFrame();
    QVERIFY(bands >= 4);
    QVERIFY(seen.size() >= 500);
    for (const auto& [at, texts] : seen) {
      const auto pixel = window_->Frame().PixelAt(at.first, at.second);
      QVERIFY(pixel);
      QCOMPARE(window_->Frame().RootTexts(*pixel), std::string_view(texts));
    }
  }

  void theLegendListsEveryRootInTheOrderAsked_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    QTest::newRow("by root") << 0 << false;
    QTest::newRow("by pixels, most first") << 1 << true;
    QTest::newRow("by x1") << 2 << false;
    QTest::newRow("by x3, largest first") << 4 << true;
  }
  void theLegendListsEveryRootInTheOrderAsked() {
    QFETCH(int, column);
    QFETCH(bool, descending);
    // One place: a root for nearly every converged pixel, from -3 to 3.
    BasinTexts view = DefaultView();
    view.places = 1;
    view.across = "x1=-3:3";
    view.down = "x3=-3:3";
    Open(view);
    QTreeView* legend = window_->Panel()->Legend();
    const QAbstractItemModel* model = legend->model();
    const auto key = [&](int row) -> Extended {
      const QModelIndex index = model->index(row, column);
      if (column < 2) return static_cast<Extended>(index.data(Qt::UserRole).toULongLong());
      return TextToExtended(index.data().toString().toStdString());
    };
    const auto expectOrdered = [&] {
      const basin::BasinMap& map = *window_->Frame().Map();
      QCOMPARE(model->rowCount(), static_cast<int>(map.roots.size()));
      QVERIFY(model->rowCount() > 100);
      std::vector<bool> listed(map.roots.size());
      std::uint64_t pixels = 0;
      for (int row = 0; row < model->rowCount(); ++row) {
        const auto root = model->index(row, 0).data(Qt::UserRole).toULongLong() - 1;
        QVERIFY(root < listed.size() && !listed[root]);
        listed[root] = true;
        pixels += model->index(row, 1).data(Qt::UserRole).toULongLong();
        QCOMPARE(model->index(row, 2).data().toString() + QLatin1Char('\t') + model->index(row, 3).data().toString() +
                     QLatin1Char('\t') + model->index(row, 4).data().toString(),
                 QString::fromStdString(map.roots[root].texts));
        if (row > 0)
          QVERIFY2(descending ? !(key(row - 1) < key(row)) : !(key(row) < key(row - 1)), qPrintable(QString::number(row)));
      }
      QCOMPARE(pixels, map.counts[0]);
    };
    // Sorted on a click, then by the render of the next view, off the
    // window's thread.
    legend->sortByColumn(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    expectOrdered();
    emit window_->Canvas()->PanRequested(QPointF(9, 4));
    WaitForFrame();
    expectOrdered();
  }

  // From a view change until the new view's legend comes, the legend of the
  // last one stays, titled and greyed as the previous view's.
  void theLegendStaysUntilTheNextComes_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("drag") << "drag";
    QTest::newRow("wheel out") << "wheel out";
    QTest::newRow("another c") << "c";
  }
  void theLegendStaysUntilTheNextComes() {
    QFETCH(QString, change);
    Open();
    const QAbstractItemModel* model = window_->Panel()->Legend()->model();
    auto* box = qobject_cast<QGroupBox*>(window_->Panel()->Legend()->parentWidget());
    auto* failures = window_->Panel()->findChild<QTreeWidget*>(QStringLiteral("failures"));
    QVERIFY(box && failures);
    const QString title = box->title();
    const std::shared_ptr<const basin::BasinMap> old = window_->Frame().Map();
    const auto rootTexts = [model](int row) {
      return model->index(row, 2).data().toString() + QLatin1Char('\t') + model->index(row, 3).data().toString() +
             QLatin1Char('\t') + model->index(row, 4).data().toString();
    };
    const auto expectLegendOf = [&](const basin::BasinMap& map) {
      QCOMPARE(model->rowCount(), static_cast<int>(map.roots.size()));
      QVERIFY(model->rowCount() > 0);
      QCOMPARE(rootTexts(0), QString::fromStdString(map.roots[0].texts));
      QCOMPARE(failures->topLevelItemCount(), basin::OutcomeCount - 1);
    };
    if (change == "drag") emit window_->Canvas()->PanRequested(QPointF(10, -4));
    if (change == "wheel out") emit window_->Canvas()->ZoomRequested(QPointF(20, 15), 0.8);
    if (change == "c") {
      BasinTexts texts = window_->View();
      texts.c = "1.5";
      QVERIFY(window_->ShowView(texts));
    }
    QVERIFY(!window_->Frame().Complete());
    expectLegendOf(*old);
    QCOMPARE(box->title(), QStringLiteral("Roots of the previous view"));
    WaitForFrame();
    expectLegendOf(*window_->Frame().Map());
    QCOMPARE(box->title(), title);
  }

  // However small the screen or dense its pixels, the window opens within
  // its free area, with the panel whole where the screen is tall enough for
  // it; the panel keeps its minimum beside the map where the screen is wide
  // enough for both, and scrolls across where it is not.  (Also run on a
  // full HD screen and on a small one at twice the scale.)
  void theWindowFitsTheScreenAndKeepsItsPanel() {
    window_ = std::make_unique<MapWindow>(DefaultView(), 2);
    const QSize available = window_->screen()->availableGeometry().size();
    QVERIFY2(window_->width() <= available.width(),
             qPrintable(QStringLiteral("%1 on %2").arg(window_->width()).arg(available.width())));
    QVERIFY2(window_->height() <= available.height(),
             qPrintable(QStringLiteral("%1 on %2").arg(window_->height()).arg(available.height())));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    MapPanel* panel = window_->Panel();
    const int panelMinimum = panel->minimumSizeHint().width();
    QVERIFY(panelMinimum > 200);
    // Whole: nothing of it scrolled out of sight.
    const int panelHeight = panel->minimumSizeHint().height();
    if (panelHeight + window_->menuBar()->height() + window_->statusBar()->height() < available.height() * 0.9) {
      const auto* area = window_->findChild<QScrollArea*>();
      QVERIFY(area);
      QVERIFY2(area->viewport()->height() >= panelHeight,
               qPrintable(QStringLiteral("%1 of %2").arg(area->viewport()->height()).arg(panelHeight)));
    }
    window_->resize(1, 1);
    QApplication::processEvents();
    const int beside = panelMinimum + window_->Canvas()->minimumWidth();
    QVERIFY2(window_->width() >= std::min(beside, static_cast<int>(available.width() * 0.9)),
             qPrintable(QString::number(window_->width())));
    QVERIFY(window_->Canvas()->width() >= window_->Canvas()->minimumWidth());
    QVERIFY(window_->Canvas()->height() >= window_->Canvas()->minimumHeight());
    QVERIFY(window_->minimumSizeHint().width() <= available.width());
    auto* splitter = window_->findChild<QSplitter*>();
    QVERIFY(splitter);
    window_->resize(1000, 600);
    splitter->setSizes({100000, 0});
    QApplication::processEvents();
    QVERIFY2(panel->width() >= panelMinimum, qPrintable(QString::number(panel->width())));
    WaitForFrame();
  }
};

}  // namespace newton3::map

QTEST_MAIN(newton3::map::MapWindowTest)
#include "map_window_test.moc"
