// The window's view held as values: a navigation computes its ranges from
// the grid, writes their texts and reads only those.
#include <QtTest>

#include "command/decimal_separator.h"
#include "command/number_text.h"
#include "core/arithmetic_unit.h"
#include "map/map_view.h"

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
    QTest::newRow("zoom in at a corner") << static_cast<int>(Navigation::Zoom) << "x1=0.028125:4.828125"
                                         << "x3=1.1375:5.9375";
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
};

}  // namespace newton3::map

QTEST_GUILESS_MAIN(newton3::map::MapViewTest)
#include "map_view_test.moc"
