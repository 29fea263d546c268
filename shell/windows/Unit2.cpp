#include "shell/windows/Unit2.h"

#include "shell/windows/dialog_art.h"
#include "shell/windows/dialog_controls.h"

namespace zekra {

Thelpf* helpf = nullptr;

Thelpf::Thelpf()
{
    using namespace dialog;
    design(*this, {.caption = tr("ＺＥＫＲＡﾍﾙﾌﾟ"), .fontHeight = 15, .clientSize = {380, 201}, .framePosition = {215, 348}});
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
    Button1 = okButton(*this, this, "Button1", {130, 160, 94, 31}, toolkit::mrCancel);
}

}  // namespace zekra
