/*
 * Holds the window's controls as a constant array of rows, which TForm1's constructor walks once
 * from top to bottom. For each row it looks up the parent by name among the controls made so far,
 * has CreateControl build the widget, records it under its name and calls the row's bind to fill
 * the form's member. A group box must therefore stand before its children, and an edit box before
 * the up-down that names it as associate; otherwise the lookup throws. Keyboard order comes from
 * tabOrder instead, so rows may be moved within those limits without changing it.
 */
#include "app/control_table.h"

#include <type_traits>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/form1.h"
#include "app/t_edit.h"
#include "app/t_memo.h"
#include "app/t_up_down.h"

namespace newton3::app {
namespace {

// The member is a template argument, not a captured value, so each row gets a function of its own
// whose address fits the plain function pointer in ControlRow and can be stored in a constexpr
// table. `form.*Member` is an lvalue, so decltype yields a reference to the pointer; the reference
// is removed to get a type that can be cast to.
template <auto Member>
void BindTo(TForm1& form, QObject* control) {
  using Pointer = std::remove_reference_t<decltype(form.*Member)>;
  // The downcast is unchecked: a row's kind and its member must agree, since an Edit row bound to
  // a label member would compile and then misbehave at run time. The cast also needs the complete
  // widget types, which is why their headers are included above although no widget is created
  // here.
  form.*Member = static_cast<Pointer>(control);
}

using K = ControlKind;

// Shared by Label9 and Label11, which draw it at left 12 and left 11: the one-pixel offset
// thickens the strokes. One constant keeps the twins identical, as a differing text would show as
// a blur. The hyphen and line break are part of the text, so rewording means breaking the lines by
// hand to fit the 157-pixel width.
constexpr std::string_view ParametersCaption =
    "Wpisz tutaj wartości współczyn-\nników a, b, c poniższego układu.";
// Drawn by Label10 at 12 and Label12 at 13. Neither is auto-sized, so both centre their lines in
// the same fixed width and stay exactly one pixel apart.
constexpr std::string_view StartPointCaption = "Wpisz tutaj przewidywane\nrozwiązanie układu.";
constexpr std::string_view IterationLimitCaption = "Podaj maksymalną ilość iteracji";
// Label7 and Label15 are centred and auto-sized at once: adjustSize replaces the width from the
// row, so the shorter line is centred against the longer one, not within the group box. Equal text
// and font give both the same size, which preserves their offset of one pixel (24 and 23).
constexpr std::string_view PlacesCaption = "Podaj dokładność\n(ilość miejsc po przecinku)";

// Creation order within each parent is also the labels' painting order: each
// doubled caption's transparent twin must come after its opaque label.
constexpr ControlRow Rows[] = {
    {.name = "GroupBox1", .kind = K::GroupBox, .parent = FormName, .left = 8, .top = 8, .width = 185, .height = 329,
     .text = "Układ równań", .tabOrder = 0, .bind = BindTo<&TForm1::GroupBox1>},
    {.name = "Image1", .kind = K::Image, .parent = "GroupBox1", .left = 24, .top = 62, .width = 136, .height = 163,
     .autoSize = true, .transparent = true, .bind = BindTo<&TForm1::Image1>},
    {.name = "Label9", .kind = K::Label, .parent = "GroupBox1", .left = 12, .top = 24, .width = 157, .height = 26,
     .text = ParametersCaption, .centred = true, .bind = BindTo<&TForm1::Label9>},
    {.name = "Label1", .kind = K::Label, .parent = "GroupBox1", .left = 21, .top = 243, .width = 12, .height = 13,
     .text = "a=", .autoSize = true, .bind = BindTo<&TForm1::Label1>},
    {.name = "Label2", .kind = K::Label, .parent = "GroupBox1", .left = 21, .top = 267, .width = 12, .height = 13,
     .text = "b=", .autoSize = true, .bind = BindTo<&TForm1::Label2>},
    {.name = "Label3", .kind = K::Label, .parent = "GroupBox1", .left = 21, .top = 291, .width = 12, .height = 13,
     .text = "c=", .autoSize = true, .bind = BindTo<&TForm1::Label3>},
    {.name = "Label11", .kind = K::Label, .parent = "GroupBox1", .left = 11, .top = 24, .width = 157, .height = 26,
     .text = ParametersCaption, .centred = true, .transparent = true, .bind = BindTo<&TForm1::Label11>},
    {.name = "Edit1", .kind = K::Edit, .parent = "GroupBox1", .left = 40, .top = 240, .width = 121, .height = 21,
     .text = DefaultInputTexts.a, .tabOrder = 0, .accessibleName = "Parametr a", .bind = BindTo<&TForm1::Edit1>},
    {.name = "Edit2", .kind = K::Edit, .parent = "GroupBox1", .left = 40, .top = 264, .width = 121, .height = 21,
     .text = DefaultInputTexts.b, .tabOrder = 1, .accessibleName = "Parametr b", .bind = BindTo<&TForm1::Edit2>},
    {.name = "Edit3", .kind = K::Edit, .parent = "GroupBox1", .left = 40, .top = 288, .width = 121, .height = 21,
     .text = DefaultInputTexts.c, .tabOrder = 2, .accessibleName = "Parametr c", .bind = BindTo<&TForm1::Edit3>},
    {.name = "GroupBox2", .kind = K::GroupBox, .parent = FormName, .left = 392, .top = 8, .width = 233, .height = 273,
     .text = "Rozwiązanie", .tabOrder = 1, .bind = BindTo<&TForm1::GroupBox2>},
    {.name = "Memo1", .kind = K::Memo, .parent = "GroupBox2", .left = 16, .top = 96, .width = 201, .height = 161,
     .tabOrder = 0, .accessibleName = "Rozwiązanie", .bind = BindTo<&TForm1::Memo1>},
    {.name = "Button1", .kind = K::Button, .parent = "GroupBox2", .left = 64, .top = 32, .width = 105, .height = 41,
     .text = "Oblicz!", .tabOrder = 1, .isDefault = true, .font = FontRole::Button, .accessibleName = "Oblicz!",
     .bind = BindTo<&TForm1::Button1>},
    {.name = "GroupBox3", .kind = K::GroupBox, .parent = FormName, .left = 200, .top = 8, .width = 185, .height = 161,
     .text = "Warunki początkowe", .tabOrder = 2, .bind = BindTo<&TForm1::GroupBox3>},
    {.name = "Label4", .kind = K::Label, .parent = "GroupBox3", .left = 18, .top = 72, .width = 17, .height = 13,
     .text = "x1=", .autoSize = true, .bind = BindTo<&TForm1::Label4>},
    {.name = "Label10", .kind = K::Label, .parent = "GroupBox3", .left = 12, .top = 24, .width = 157, .height = 26,
     .text = StartPointCaption, .centred = true, .bind = BindTo<&TForm1::Label10>},
    {.name = "Label5", .kind = K::Label, .parent = "GroupBox3", .left = 18, .top = 96, .width = 17, .height = 13,
     .text = "x2=", .autoSize = true, .bind = BindTo<&TForm1::Label5>},
    {.name = "Label6", .kind = K::Label, .parent = "GroupBox3", .left = 18, .top = 120, .width = 17, .height = 13,
     .text = "x3=", .autoSize = true, .bind = BindTo<&TForm1::Label6>},
    {.name = "Label12", .kind = K::Label, .parent = "GroupBox3", .left = 13, .top = 24, .width = 157, .height = 26,
     .text = StartPointCaption, .centred = true, .transparent = true, .bind = BindTo<&TForm1::Label12>},
    {.name = "Edit4", .kind = K::Edit, .parent = "GroupBox3", .left = 48, .top = 68, .width = 113, .height = 21,
     .text = DefaultInputTexts.x1, .tabOrder = 0, .accessibleName = "Wartość początkowa x1",
     .bind = BindTo<&TForm1::Edit4>},
    {.name = "Edit5", .kind = K::Edit, .parent = "GroupBox3", .left = 48, .top = 92, .width = 113, .height = 21,
     .text = DefaultInputTexts.x2, .tabOrder = 1, .accessibleName = "Wartość początkowa x2",
     .bind = BindTo<&TForm1::Edit5>},
    {.name = "Edit6", .kind = K::Edit, .parent = "GroupBox3", .left = 48, .top = 116, .width = 113, .height = 21,
     .text = DefaultInputTexts.x3, .tabOrder = 2, .accessibleName = "Wartość początkowa x3",
     .bind = BindTo<&TForm1::Edit6>},
    {.name = "GroupBox4", .kind = K::GroupBox, .parent = FormName, .left = 200, .top = 176, .width = 185, .height = 161,
     .text = "Dokładność obliczeń", .tabOrder = 3, .bind = BindTo<&TForm1::GroupBox4>},
    {.name = "Label13", .kind = K::Label, .parent = "GroupBox4", .left = 16, .top = 24, .width = 145, .height = 13,
     .text = IterationLimitCaption, .autoSize = true, .bind = BindTo<&TForm1::Label13>},
    {.name = "Label14", .kind = K::Label, .parent = "GroupBox4", .left = 17, .top = 24, .width = 145, .height = 13,
     .text = IterationLimitCaption, .autoSize = true, .transparent = true, .bind = BindTo<&TForm1::Label14>},
    {.name = "Label7", .kind = K::Label, .parent = "GroupBox4", .left = 24, .top = 80, .width = 123, .height = 26,
     .text = PlacesCaption, .centred = true, .autoSize = true, .bind = BindTo<&TForm1::Label7>},
    {.name = "Label15", .kind = K::Label, .parent = "GroupBox4", .left = 23, .top = 80, .width = 123, .height = 26,
     .text = PlacesCaption, .centred = true, .autoSize = true, .transparent = true, .bind = BindTo<&TForm1::Label15>},
    {.name = "Edit7", .kind = K::Edit, .parent = "GroupBox4", .left = 68, .top = 48, .width = 33, .height = 21,
     .text = DefaultInputTexts.iterationLimit, .tabOrder = 0, .accessibleName = "Maksymalna ilość iteracji",
     .bind = BindTo<&TForm1::Edit7>},
    {.name = "UpDown2", .kind = K::UpDown, .parent = "GroupBox4", .left = 101, .top = 48, .width = 15, .height = 21,
     .tabOrder = 1, .associate = "Edit7", .range = &IterationLimitRange, .bind = BindTo<&TForm1::UpDown2>},
    {.name = "Edit8", .kind = K::Edit, .parent = "GroupBox4", .left = 71, .top = 120, .width = 25, .height = 21,
     .text = DefaultPlacesText, .tabOrder = 2, .accessibleName = "Dokładność (ilość miejsc po przecinku)",
     .bind = BindTo<&TForm1::Edit8>},
    {.name = "UpDown1", .kind = K::UpDown, .parent = "GroupBox4", .left = 96, .top = 120, .width = 15, .height = 21,
     .tabOrder = 3, .associate = "Edit8", .range = &PlacesRange, .bind = BindTo<&TForm1::UpDown1>},
    {.name = "GroupBox5", .kind = K::GroupBox, .parent = FormName, .left = 392, .top = 288, .width = 233, .height = 49,
     .text = "Autor programu", .tabOrder = 4, .bind = BindTo<&TForm1::GroupBox5>},
    {.name = "Label8", .kind = K::Label, .parent = "GroupBox5", .left = 42, .top = 22, .width = 0, .height = 13,
     .text = "Mirelkan, grupa 24", .centred = true, .autoSize = true, .font = FontRole::WindowBold,
     .bind = BindTo<&TForm1::Label8>},
};

}  // namespace

// The span views an array with static storage, so row pointers and the name views taken from it
// stay valid for the whole run; the form relies on this when it keys its map by row.name and
// collects row pointers for the focus order.
std::span<const ControlRow> ControlTable() { return Rows; }

// The match is exact and the first one wins, so names must be unique. The form itself has no row:
// "Form1" gives null although rows name it as their parent. The arrow-key code uses the result
// unchecked, passing the object name of Button1, so that name must stay in step with its row.
const ControlRow* FindControlRow(std::string_view name) {
  // By reference, because the address returned must be that of the table's element, not of a loop
  // copy.
  for (const ControlRow& row : Rows)
    if (row.name == name) return &row;
  return nullptr;
}

}  // namespace newton3::app
