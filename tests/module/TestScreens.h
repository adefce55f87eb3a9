#pragma once
// A stand-in screen for the exports: records how it was created and shown, and closes itself at
// once when shown modally.
#include <QPointer>

#include "module/Screens.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace erp::test {

class TelaTeste : public ui::TForm {
public:
    // Plays the global instance (F_OrdemCompra, F_Parametro).
    static inline QPointer<TelaTeste> instancia;
    static inline int exibicoesModais = 0;
    static inline bool instanciaDuranteCriacao = false;

    static void registra(const QString& nome) {
        module::registerScreen(
            nome, [](ui::TApplication& app) -> ui::TForm* { return app.CreateForm<TelaTeste>(instancia); });
    }
    static void reinicia() {
        instancia = nullptr;
        exibicoesModais = 0;
        instanciaDuranteCriacao = false;
    }

protected:
    void FormCreate() override { instanciaDuranteCriacao = instancia.data() == this; }
    void FormShow() override {
        if (!isModal()) return;
        ++exibicoesModais;
        SetModalResult(ui::mrOk);
    }
};

} // namespace erp::test
