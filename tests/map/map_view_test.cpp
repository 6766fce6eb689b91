// The window's view held as values: a navigation computes its ranges from
// the grid, writes their texts and reads only those.
#include <QtTest>

#include "command/decimal_separator.h"
#include "command/number_text.h"
#include "core/arithmetic_unit.h"
#include "map/map_view.h"
#include "map/view_command_line.h"

namespace newton3::map {

enum class Navigation { Zoom, Pan, ZoomTo };

class MapViewTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    ResetArithmeticUnit();
    DecimalSeparatorChar = '.';
  }

  void aNavigationReadsOnlyTheRangesItWrites_data() {
    QTest::addColumn<int>("navigation");
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("down");
    // The zoom's arithmetic leaves the low ends a little off 0.028125 and
    // 1.1375, which 15 digits hid.
    QTest::newRow("zoom in at a corner") << static_cast<int>(Navigation::Zoom) << "x1=0.028125000000000000002:4.828125"
                                         << "x3=1.1374999999999999998:5.9375";
    QTest::newRow("pan") << static_cast<int>(Navigation::Pan) << "x1=-0.46875:5.53125" << "x3=0.25:6.25";
    QTest::newRow("zoom to a rectangle") << static_cast<int>(Navigation::ZoomTo) << "x1=1.03125:4.03125"
                                         << "x3=0.5:5";
  }
  void aNavigationReadsOnlyTheRangesItWrites() {
    QFETCH(int, navigation);
    QFETCH(QString, across);
    QFETCH(QString, down);
    MapView view = OpenedView(DefaultView());
    view.grid.width = 64;
    view.grid.height = 48;
    // Texts that would no longer read: only the values count.
    view.texts.a = "typed once";
    view.texts.fixed = {"x2=typed once"};
    view.grid.a = 7;
    const BasinGrid& grid = view.grid;
    const auto moved = navigation == static_cast<int>(Navigation::Zoom) ? Zoomed(view, grid, 1.5, 2.5, 1.25)
                       : navigation == static_cast<int>(Navigation::Pan) ? Panned(view, grid, 5, 2)
                                                                        : ZoomedTo(view, grid, 11, 8, 43, 44);
    QVERIFY(std::holds_alternative<MapView>(moved));
    const MapView& next = std::get<MapView>(moved);
    QCOMPARE(QString::fromStdString(next.texts.across), across);
    QCOMPARE(QString::fromStdString(next.texts.down), down);
    // Each end is the value of its text.
    QVERIFY(next.grid.across.lo == TextToExtended(next.texts.across.substr(3, next.texts.across.find(':') - 3)));
    QVERIFY(next.grid.down.hi == TextToExtended(next.texts.down.substr(next.texts.down.find(':') + 1)));
    QCOMPARE(next.texts.a, view.texts.a);
    QCOMPARE(next.texts.fixed, view.texts.fixed);
    QVERIFY(next.grid.a == 7);
    QVERIFY(next.grid.x[1] == view.grid.x[1]);
  }

  // Deep zooms keep every bit of their ends; only where neighbouring pixels
  // would start from the same point does zooming stop.
  void aDeepZoomReadsBackItsEnds_data() {
    QTest::addColumn<double>("depth");  // the new width relative to the old
    QTest::addColumn<bool>("stops");
    QTest::newRow("1e-12: where 15 digits ran out") << 1e-12 << false;
    QTest::newRow("1e-17") << 1e-17 << false;
    QTest::newRow("1e-19: two pixels a start point") << 1e-19 << true;
  }
  void aDeepZoomReadsBackItsEnds() {
    QFETCH(double, depth);
    QFETCH(bool, stops);
    MapView view = OpenedView(DefaultView());
    view.grid.width = 64;
    view.grid.height = 48;
    // Off centre, so that the ends are no short decimals.
    const auto zoomed = Zoomed(view, view.grid, 21.3, 17.7, 1 / depth);
    if (stops) {
      QVERIFY(std::holds_alternative<ViewProblem>(zoomed));
      QCOMPARE(std::get<ViewProblem>(zoomed).fault, ViewFault::ZoomLimit);
      return;
    }
    QVERIFY(std::holds_alternative<MapView>(zoomed));
    const MapView& deep = std::get<MapView>(zoomed);
    QVERIFY(deep.grid.across.lo < deep.grid.across.hi);
    QVERIFY(deep.grid.down.lo < deep.grid.down.hi);
    // The ends as computed, bit for bit, not rounded to their texts.
    Extended across, up;
    PointAt(view.grid, 21.3, 17.7, across, up);
    const Extended f = 1 / depth;
    const Extended ends[] = {across - (across - view.grid.across.lo) / f, across + (view.grid.across.hi - across) / f,
                             up - (up - view.grid.down.lo) / f, up + (view.grid.down.hi - up) / f};
    const Extended read[] = {deep.grid.across.lo, deep.grid.across.hi, deep.grid.down.lo, deep.grid.down.hi};
    for (int k = 0; k < 4; ++k) {
      const ExtendedBits want = BitsOf(ends[k]), got = BitsOf(read[k]);
      QCOMPARE(got.signExponent, want.signExponent);
      QCOMPARE(got.significand, want.significand);
    }
    // And a step of the zoom from there is still a new view.
    QVERIFY(std::holds_alternative<MapView>(Zoomed(deep, deep.grid, 21.3, 17.7, 1.25)));
  }

  // The window reads a view of any two quantities as basin reads it: a
  // parameter fixed by --fix, not by its own text.
  void theWindowReadsAViewAsBasinDoes_data() {
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("down");
    QTest::addColumn<QStringList>("fixed");
    QTest::newRow("start points") << "x1=0:6" << "x3=0:6" << QStringList{"x2=0.15"};
    QTest::newRow("parameters") << "a=-4:8" << "c=0.01:3" << QStringList{"x1=2", "x3=0.5"};
    QTest::newRow("a parameter and a coordinate") << "b=0.5:4" << "x2=0.1:1" << QStringList{"a=3", "x3=2"};
  }
  void theWindowReadsAViewAsBasinDoes() {
    QFETCH(QString, across);
    QFETCH(QString, down);
    QFETCH(QStringList, fixed);
    BasinTexts texts = DefaultView();
    texts.across = across.toStdString();
    texts.down = down.toStdString();
    texts.fixed.clear();
    for (const QString& fix : fixed) texts.fixed.push_back(fix.toStdString());
    const auto read = CheckView(texts, 40, 30);
    QVERIFY(std::holds_alternative<BasinGrid>(read));
    const BasinGrid& window = std::get<BasinGrid>(read);
    const BasinGrid basin = ReadView(texts, 40, 30);
    const QuantityPoint got = PointOfPixel(window, 7, 11), want = PointOfPixel(basin, 7, 11);
    for (std::size_t k = 0; k < got.size(); ++k) QCOMPARE(BitsOf(got[k]), BitsOf(want[k]));
    QCOMPARE(window.across.coordinate, basin.across.coordinate);
    QCOMPARE(window.down.coordinate, basin.down.coordinate);
  }

  // Through a pixel of a parameter plane, a start-point view holds its
  // parameters and its start point's fixed coordinate to the last bit, in
  // texts that read back as them; its ranges stay.
  void aViewThroughAPointHoldsItsValues() {
    BasinTexts plane = DefaultParameterView();
    plane.fixed = {"x2=0.15"};
    MapView parameters = OpenedView(plane);
    parameters.grid.width = 37;
    parameters.grid.height = 23;
    const QuantityPoint point = PointOfPixel(parameters.grid, 5, 17);
    MapView start = OpenedView(DefaultView());
    const auto through = Through(start, point);
    QVERIFY(std::holds_alternative<MapView>(through));
    const MapView& view = std::get<MapView>(through);
    QCOMPARE(BitsOf(view.grid.a), BitsOf(point[3]));
    QCOMPARE(BitsOf(view.grid.b), BitsOf(point[4]));
    QCOMPARE(BitsOf(view.grid.c), BitsOf(point[5]));
    QCOMPARE(BitsOf(view.grid.x[1]), BitsOf(point[1]));
    QCOMPARE(BitsOf(TextToExtended(view.texts.a)), BitsOf(point[3]));
    QCOMPARE(view.texts.fixed, std::vector<std::string>{"x2=0.15"});
    QCOMPARE(view.texts.across, start.texts.across);
    QVERIFY(view.grid.across.hi == start.grid.across.hi);
    // And back: the parameter plane through the start map's point is where
    // that point's a and c lie.
    const auto back = Through(parameters, PointOfPixel(view.grid, 0, 0));
    QVERIFY(std::holds_alternative<MapView>(back));
    const auto pixel = PixelOfPoint(std::get<MapView>(back).grid, point[3], point[5]);
    QVERIFY(pixel.has_value());
    QCOMPARE(*pixel, (MapPixel{5, 17}));
  }

  // The view as a command line: typed texts reach the shell as data.
  void theCommandLineQuotesWhatTheShellWouldRead_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("written");
    QTest::newRow("a plain number") << "5" << "--a 5 ";
    QTest::newRow("spaces") << " 5 " << "--a ' 5 ' ";
    QTest::newRow("a command") << "$(rm -rf ~)" << "--a '$(rm -rf ~)' ";
    QTest::newRow("a quote") << "5';ls;'" << "--a '5'\\'';ls;'\\''' ";
    QTest::newRow("empty") << "" << "--a '' ";
  }
  void theCommandLineQuotesWhatTheShellWouldRead() {
    QFETCH(QString, a);
    QFETCH(QString, written);
    BasinTexts view = DefaultView();
    view.a = a.toStdString();
    const std::string line = ViewCommandLine(view, 640, 480, ',');
    QCOMPARE(QString::fromStdString(line),
             "newton3-cli basin --x x1=0:6 --y x3=0:6 --fix x2=0.15 --size 640x480 " + written +
                 "--b 2 --c 1 --limit 100 --places 18 --colours first-met --separator , --png map.png "
                 "--legend map.legend.tsv");
  }
};

}  // namespace newton3::map

QTEST_GUILESS_MAIN(newton3::map::MapViewTest)
#include "map_view_test.moc"
