// The command line of newton3-map: the view options of basin, read by its
// rules, and its messages.
#include <QtTest>

#include "command/decimal_separator.h"
#include "core/arithmetic_unit.h"
#include "map/map_arguments.h"
#include "map/map_view.h"

namespace newton3::map {

// Qt Test runs the private slots as tests; a slot named with _data fills the table for the slot of
// the same name, which then runs once per row.
class MapArgumentsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the other slots, not before each row, so the unit's state and the separator
  // set here are shared by them. The point is needed to read values such as x2=0.15.
  void initTestCase() {
    ResetArithmeticUnit();
    DecimalSeparatorChar = '.';
  }

  void readsTheViewOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("down");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("limit");
    QTest::newRow("none: the opening view") << QStringList{} << "x1=0:6" << "x3=0:6" << "x2=0.15" << "100";
    QTest::newRow("separate values") << QStringList{"--x", "x1=1:2", "--limit", "7"} << "x1=1:2" << "x3=0:6" << "x2=0.15" << "7";
    QTest::newRow("inline values, alias") << QStringList{"--y=x3=-1:1", "--iterations=9"} << "x1=0:6" << "x3=-1:1" << "x2=0.15" << "9";
    // Varying x2 removes its default fix of 0.15, and no fix takes its place in the options, hence
    // the empty string.
    QTest::newRow("x2 varied: the third at its start value") << QStringList{"--y", "x2=0:1"} << "x1=0:6" << "x2=0:1" << "" << "100";
    QTest::newRow("fix given") << QStringList{"--x", "x2=0:1", "--y", "x3=0:1", "--fix", "x1=3"} << "x2=0:1" << "x3=0:1" << "x1=3" << "100";
    // The later x3=4 replaces x3=3, and the result lists x1 first although x3 was named first.
    QTest::newRow("a parameter plane, a quantity fixed twice")
        << QStringList{"--x", "a=0:1", "--y", "c=1:2", "--fix", "x3=3", "--fix", "x1=2", "--fix", "x3=4"} << "a=0:1"
        << "c=1:2" << "x1=2,x3=4" << "100";
  }
  void readsTheViewOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, across);
    QFETCH(QString, down);
    QFETCH(QString, fixed);
    QFETCH(QString, limit);
    std::vector<std::string> list;
    for (const QString& argument : arguments) list.push_back(argument.toStdString());
    const MapArguments read = ReadMapArguments(list);
    QCOMPARE(QString::fromStdString(read.view.across), across);
    QCOMPARE(QString::fromStdString(read.view.down), down);
    QStringList fixes;
    for (const std::string& fix : read.view.fixed) fixes << QString::fromStdString(fix);
    // Joined into one string, the comparison covers the number and order of the fixes as well as
    // their text.
    QCOMPARE(fixes.join(u','), fixed);
    QCOMPARE(QString::fromStdString(read.view.iterationLimit), limit);
    // The result is dropped: the options must also form a view that can be read, and an exception
    // here fails the row.
    ReadView(read.view, 10, 10);
  }

  void refusesBadOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown") << QStringList{"--size", "3x3"} << "--size: is not an option of newton3-map; see newton3-map --help";
    QTest::newRow("no value") << QStringList{"--x"} << "--x: needs a value";
    QTest::newRow("places") << QStringList{"--places", "19"} << "--places: '19' must be a whole number from 1 to 18";
    QTest::newRow("separator") << QStringList{"--separator", "5"}
                               << "--separator: '5' must be one printable ASCII character other than a digit, +, -, e, E or space";
  }
  void refusesBadOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    std::vector<std::string> list;
    for (const QString& argument : arguments) list.push_back(argument.toStdString());
    try {
      ReadMapArguments(list);
      // Reached only when nothing was raised; it records the failure and leaves the slot.
      QFAIL("read");
    } catch (const basin::BasinInputError& error) {
      QCOMPARE(QString::fromStdString(error.what()), message);
    }
  }

  // The view's own faults are the messages of basin.
  void aBadViewIsBasinsMessage() {
    // Stays outside the try block because the options must be accepted as text; the empty range is
    // to be found by ReadView.
    MapArguments read = ReadMapArguments({"--x", "x1=1:1"});
    try {
      ReadView(read.view, 10, 10);
      QFAIL("read");
    } catch (const basin::BasinInputError& error) {
      QCOMPARE(QString::fromStdString(error.what()), QStringLiteral("--x: the range '1:1' is empty"));
    }
  }
};

}  // namespace newton3::map

// Supplies main. The class is declared in a source file, so the moc output for Q_OBJECT has to be
// included below.
QTEST_MAIN(newton3::map::MapArgumentsTest)
#include "map_arguments_test.moc"
