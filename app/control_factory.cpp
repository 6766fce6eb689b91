#include "app/control_factory.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "app/assets.h"
#include "app/t_edit.h"
#include "app/t_group_box.h"
#include "app/t_label.h"
#include "app/t_memo.h"
#include "app/t_up_down.h"
#include "app/window_fonts.h"

namespace newton3::app {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* CreateLabel(const ControlRow& row, QWidget* parent) {
  auto* label = new TLabel(ToQString(row.text), parent);
  label->setAlignment((row.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
  // An opaque label erases its rectangle with the face colour first; a
  // transparent one adds only its strokes to what is beneath.
  label->setAutoFillBackground(!row.transparent);
  return label;
}

// The picture without the pixels of its transparent colour, that of its
// bottom-left pixel.
QLabel* CreatePicture(QWidget* parent) {
  const QImage image = EquationPicture();
  QPixmap picture = QPixmap::fromImage(image);
  const QColor transparentColour = image.pixelColor(0, image.height() - 1);
  picture.setMask(picture.createMaskFromColor(transparentColour, Qt::MaskInColor));
  auto* label = new QLabel(parent);
  label->setPixmap(picture);
  return label;
}

QWidget* CreateOfKind(const ControlRow& row, QWidget* parent,
                      const std::function<QWidget*(std::string_view)>& find) {
  switch (row.kind) {
    case ControlKind::GroupBox:
      return new TGroupBox(ToQString(row.text), parent);
    case ControlKind::Image:
      return CreatePicture(parent);
    case ControlKind::Label:
      return CreateLabel(row, parent);
    case ControlKind::Edit: {
      auto* edit = new TEdit(parent);
      edit->setText(ToQString(row.text));
      return edit;
    }
    case ControlKind::Memo:
      return new TMemo(parent);
    case ControlKind::Button: {
      // Only the look: Enter is the window's to hand to the button.
      auto* button = new QPushButton(ToQString(row.text), parent);
      button->setDefault(row.isDefault);
      return button;
    }
    case ControlKind::UpDown:
      return new TUpDown(parent, static_cast<QLineEdit*>(find(row.associate)), *row.range);
  }
  return nullptr;
}

}  // namespace

QWidget* CreateControl(const ControlRow& row, QWidget* parent,
                       const std::function<QWidget*(std::string_view)>& find) {
  QWidget* control = CreateOfKind(row, parent, find);
  control->setObjectName(ToQString(row.name));
  if (row.font != FontRole::Window) control->setFont(FontFor(row.font));
  if (!row.accessibleName.empty()) control->setAccessibleName(ToQString(row.accessibleName));
  control->setGeometry(row.left, row.top, row.width, row.height);
  if (row.autoSize) control->adjustSize();
  return control;
}

}  // namespace newton3::app
