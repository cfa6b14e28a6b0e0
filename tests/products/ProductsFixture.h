#pragma once
// What the product window tests share: the product list's first find answered with all data.
#include "TQZFindForm.h"
#include "TestSupport.h"

namespace productstest {

// The next find dialog shown chooses "全部数据".
inline void answerFindWithAllData(qz::test::ScriptedSeam& seam)
{
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& f = dynamic_cast<TQZFindForm&>(d);
        f.Button_AllDataClick();
        return f.result();
    });
}

} // namespace productstest
