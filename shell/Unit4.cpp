#include "shell/Unit4.h"

namespace zekra {

Tentry* entry = nullptr;

Tentry::Tentry()
{
    setWindowTitle(QString::fromUtf8("名前の入力"));
    setFixedClientSize(269, 210);
    move(243, 152);
}

}  // namespace zekra
