#pragma once
// A stand-in screen for the exports: records how it was created and shown, and closes itself at
// once when shown modally.
#include <QPointer>

#include "module/Screens.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace erp::test {

class TestScreen : public ui::TForm {
public:
    // Plays the global instance (F_OrdemCompra, F_Parametro).
    static inline QPointer<TestScreen> instance;
    static inline int modalShows = 0;
    static inline bool instanceDuringCreation = false;

    static void registerAs(const QString& name) {
        module::registerScreen(
            name, [](ui::TApplication& app) -> ui::TForm* { return app.CreateForm<TestScreen>(instance); });
    }
    static void reset() {
        instance = nullptr;
        modalShows = 0;
        instanceDuringCreation = false;
    }

protected:
    void FormCreate() override { instanceDuringCreation = instance.data() == this; }
    void FormShow() override {
        if (!isModal()) return;
        ++modalShows;
        SetModalResult(ui::mrOk);
    }
};

} // namespace erp::test
