// The live window against its control table: every control's parent,
// bounds, caption, focus, font and label settings, and the painting order of
// the doubled captions.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QtTest>
#include <cstdlib>

#include "app/control_table.h"
#include "app/form1.h"
#include "app/window_fonts.h"
#include "tests/app/window_fixture.h"

namespace newton3::app {

using testing::QtText;

namespace {

bool TakesFocus(ControlKind kind) {
  return kind == ControlKind::Edit || kind == ControlKind::Memo || kind == ControlKind::Button;
}

// The row's caption or start text as its widget shows it, for the kinds
// that have one.
QString CaptionOf(const QWidget* control, ControlKind kind) {
  switch (kind) {
    case ControlKind::GroupBox:
      return static_cast<const QGroupBox*>(control)->title();
    case ControlKind::Label:
      return static_cast<const QLabel*>(control)->text();
    case ControlKind::Button:
      return static_cast<const QAbstractButton*>(control)->text();
    case ControlKind::Edit:
      return static_cast<const QLineEdit*>(control)->text();
    default:
      return {};
  }
}

}  // namespace

class WindowLayoutTest : public testing::FreshFormTest {
  Q_OBJECT

 private slots:
  void control_data() {
    QTest::addColumn<QString>("name");
    for (const ControlRow& row : ControlTable()) {
      const QString name = QtText(row.name);
      QTest::newRow(qPrintable(name)) << name;
    }
  }
  void control() {
    QFETCH(QString, name);
    const ControlRow& row = *FindControlRow(name.toStdString());
    const QWidget* control = form_->findChild<QWidget*>(name);
    QVERIFY(control);

    QCOMPARE(control->parentWidget()->objectName(), QtText(row.parent));
    QCOMPARE(control->pos(), QPoint(row.left, row.top));
    // An auto-sized label takes the size of its text, which only the
    // window's own face gives as the table has it; the picture is the size
    // of its bitmap.
    if (!row.autoSize || row.kind == ControlKind::Image) {
      QCOMPARE(control->size(), QSize(row.width, row.height));
    } else if (HasWineSansSerif()) {
      if (row.width > 0) QCOMPARE(control->width(), row.width);
      QCOMPARE(control->height(), row.height);
    }
    QCOMPARE(CaptionOf(control, row.kind), QtText(row.text));

    if (TakesFocus(row.kind)) {
      QCOMPARE(control->focusPolicy(), Qt::StrongFocus);
      QVERIFY(!control->accessibleName().isEmpty());
    } else {
      QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    }
    if (row.kind == ControlKind::UpDown)
      for (const QWidget* arrow : control->findChildren<QWidget*>()) QCOMPARE(arrow->focusPolicy(), Qt::NoFocus);

    const QFont font = control->font();
    const QFont expected = FontFor(row.font);
    QCOMPARE(font.family(), expected.family());
    QCOMPARE(font.pixelSize(), expected.pixelSize());
    QCOMPARE(font.bold(), expected.bold());
    QCOMPARE(font.italic(), false);

    if (row.kind == ControlKind::Label) {
      const auto* label = static_cast<const QLabel*>(control);
      QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
               Qt::Alignment(row.centred ? Qt::AlignHCenter : Qt::AlignLeft));
      QCOMPARE(label->autoFillBackground(), !row.transparent);
    }
  }

  // The requested faces themselves: the window's 11-pixel face, regular and
  // bold, and the button's 16-pixel bold Arial.
  void faces() {
    QCOMPARE(FontFor(FontRole::Window).pixelSize(), WindowFontPixelSize);
    QVERIFY(!FontFor(FontRole::Window).bold());
    QCOMPARE(FontFor(FontRole::WindowBold).pixelSize(), WindowFontPixelSize);
    QVERIFY(FontFor(FontRole::WindowBold).bold());
    QCOMPARE(FontFor(FontRole::WindowBold).family(), FontFor(FontRole::Window).family());
    QCOMPARE(FontFor(FontRole::Button).pixelSize(), ButtonFontPixelSize);
    QVERIFY(FontFor(FontRole::Button).bold());
    QCOMPARE(FontFor(FontRole::Button).family(), QtText(ButtonFontFamily));
    QCOMPARE(form_->font().pixelSize(), WindowFontPixelSize);
  }

  // Each transparent label doubles an opaque one with the same caption one
  // pixel to the side, and must be painted after it: later among the
  // parent's children.
  void doubledCaptionsPaintOverTheirOpaqueTwin() {
    int pairs = 0;
    for (const ControlRow& row : ControlTable()) {
      if (row.kind != ControlKind::Label || !row.transparent) continue;
      const ControlRow* twin = nullptr;
      for (const ControlRow& other : ControlTable())
        if (other.kind == ControlKind::Label && !other.transparent && other.parent == row.parent &&
            other.text == row.text)
          twin = &other;
      QVERIFY2(twin, qPrintable(QtText(row.name)));
      QCOMPARE(std::abs(row.left - twin->left), 1);
      QCOMPARE(row.top, twin->top);

      const QWidget* transparent = form_->findChild<QWidget*>(QtText(row.name));
      const QWidget* opaque = form_->findChild<QWidget*>(QtText(twin->name));
      const QObjectList& siblings = transparent->parent()->children();
      QVERIFY2(siblings.indexOf(opaque) < siblings.indexOf(transparent), qPrintable(QtText(row.name)));
      QCOMPARE(transparent->size(), opaque->size());
      ++pairs;
    }
    QCOMPARE(pairs, 4);
  }
};

}  // namespace newton3::app

NEWTON3_WINDOW_TEST_MAIN(newton3::app::WindowLayoutTest)
#include "window_layout_test.moc"
