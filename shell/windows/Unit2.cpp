#include "shell/windows/Unit2.h"

#include "shell/windows/Unit1.h"
#include "shell/windows/controls_dialog.h"
#include "shell/windows/pieces/dialog_art.h"
#include "shell/windows/pieces/dialog_controls.h"

namespace zekra {

Thelpf* helpf = nullptr;

namespace {

constexpr int keyRowHeight = 18;
constexpr int keyListRows = keyActionCount + 1 + 4;  // the actions, Esc, the controller's four
constexpr int keyListHeight = keyListRows * keyRowHeight + 12;

}  // namespace

Thelpf::Thelpf()
{
    using namespace dialog;
    // Difference 47: taller, for the list of the keys as bound.
    design(*this, {.caption = tr("ＺＥＫＲＡﾍﾙﾌﾟ"),
                   .fontHeight = 15,
                   .clientSize = {380, 201 + keyListHeight},
                   .framePosition = {215, 348}});
    // Difference 9: the designed flat control look is left out.

    Label1 = label(this, "Label1", {135, 20, 75, 19}, tr("操作方法"));
    Label2 = label(this, "Label2", {50, 50, 313, 19}, tr("テンキー（２、４、６、８）かカーソルキーで"));
    Label3 = label(this, "Label3", {50, 70, 339, 19}, tr("自機の移動、スペースキーで弾をうちます。"));
    // The whole sheet, unscaled from its top-left corner: the control's size
    // cuts it down to the capsule.
    Image1 = place<QLabel>(this, "Image1", {58, 98, 31, 31});
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(powerSheetPixmap());
    Label4 = label(this, "Label4", {100, 120, 274, 19}, tr("を取ると自機の武器がかわります。"));
    for (int row = 0; row < keyListRows; ++row) {
        const int top = 150 + row * keyRowHeight;
        const QByteArray n = QByteArray::number(row + 1);
        keyRows.emplace_back(label(this, ("KeyAction" + n).constData(), {30, top, 140, keyRowHeight}, QString()),
                             label(this, ("KeyList" + n).constData(), {170, top, 200, keyRowHeight}, QString()));
    }
    Button1 = okButton(*this, this, "Button1", {130, 160 + keyListHeight, 94, 31}, toolkit::mrCancel);
}

void Thelpf::showEvent(QShowEvent* event)
{
    fillKeyRows();
    toolkit::Form::showEvent(event);
}

void Thelpf::fillKeyRows()
{
    const Controls controls = Form1 != nullptr ? Form1->controls() : Controls{};
    const auto rows = keyListOf(controls);
    for (std::size_t i = 0; i < keyRows.size() && i < rows.size(); ++i) {
        keyRows[i].first->setText(rows[i].first);
        keyRows[i].second->setText(rows[i].second);
    }
}

}  // namespace zekra
