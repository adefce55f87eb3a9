/*
 * Entry points by which a host loads the module, gives it a database connection and opens its
 * screens. ModuleLoad comes first and builds the application object, the global forms and the
 * screen table. DBSync then attaches the host's handle and loads the session parameters, and the
 * Ex_F_ calls find a screen by name and show it. They share s_application and the global form
 * pointers: DBSync refuses to run once LibExit has freed the data module, and ModuleUnload drops
 * the application object and the screens.
 */
#include "module/Library.h"

#include <QApplication>
#include <QWidget>
#include <stdexcept>

#include "forms/U_Erro.h"
#include "forms/U_PesquisaGlobal.h"
#include "forms/U_PesquisaGlobal2.h"
#include "forms/U_PesquisaGlobal5.h"
#include "forms/U_PesquisaGlobal5Report.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Funcoes.h"
#include "module/Screens.h"
#include "module/Seams.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "platform/os/Os.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

namespace {

// A plain pointer: it must still be readable when the library's destructor runs, whatever order
// the static objects are torn down in.
erp::ui::TApplication* s_application = nullptr;

// Entry points called before ModuleLoad or after ModuleUnload end here with an exception instead
// of using a null pointer.
erp::ui::TApplication& requireApplication() {
    if (!s_application) throw std::logic_error("compragado: the module is not loaded");
    return *s_application;
}

// Clears the global instance first, so that nothing reaches the object while it is being freed.
template <class T> void libera(QPointer<T>& instancia) {
    // The address must be copied before the global is cleared. Deleting null does nothing, so a
    // second call has no effect.
    T* objeto = instancia.data();
    instancia = nullptr;
    delete objeto;
}

void abreTela(const QString& nome, bool modal) {
    erp::ui::TApplication& app = requireApplication();
    // An unregistered name gives null; the user gets a message and no form is created.
    const erp::module::ScreenFactory* factory = erp::module::findScreen(nome);
    if (!factory) {
        erp::ui::dialogs().ShowMessage(QStringLiteral("Tela ainda não disponível nesta versão."));
        return;
    }
    ExibeFormulario((*factory)(app), modal);
}

// Three hours, in milliseconds: the largest difference between the clocks that a modal screen accepts.
constexpr qint64 kJanelaRelogio = qint64(0.125 * 24 * 60 * 60 * 1000);

} // namespace

void ModuleLoad() {
    // A repeated load keeps the existing application object and forms.
    if (s_application) return;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw std::runtime_error("the host must create its QApplication before loading the module");
    FlagAuditoria = false;
    // The grid controls are plain Qt widgets: they need no start-up inside a library.
    s_application = new erp::ui::TApplication();
    s_application->setObjectName(QStringLiteral("Application"));
    erp::ui::TApplication& app = *s_application;
    app.CreateForm<TF_PesquisaGlobal>(F_PesquisaGlobal);
    app.CreateForm<TF_PesquisaGlobal2>(F_PesquisaGlobal2);
    app.CreateForm<TF_PesquisaGlobal5>(F_PesquisaGlobal5);
    app.CreateForm<TF_PesquisaGlobal5Report>(F_PesquisaGlobal5Report);
    app.CreateForm<TF_Erro>(F_Erro);
    app.CreateForm<TDataModule_Library>(DataModule_Library);
    erp::core::SetShortDateFormat(QStringLiteral("dd/mm/yyyy"));
    erp::module::registerModuleScreens();
    erp::module::wireSeams();
}

void ModuleUnload() {
    delete s_application;
    s_application = nullptr;
    erp::module::clearScreens();
    erp::module::unwireSeams();
}

// Fills the list with NAME=VALUE lines, the marker removed: a row named *BDE*LANGUAGE with value 2
// becomes "LANGUAGE=2". In LIKE the asterisks are literal and only the percent sign is a wildcard.
// The rows are deleted after reading, so a second call finds nothing unless they are written
// again.
void LeParametrosSessao(QStringList& parametros) {
    parametros.clear();
    erp::db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL().Add(
        QStringLiteral("select * from torqa.torqa_session where name like '*BDE*%' order by n_value"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        QString nome = q.FieldByName(QStringLiteral("NAME"))->AsString();
        nome.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        parametros.append(nome + QLatin1Char('=') + q.FieldByName(QStringLiteral("C_VALUE"))->AsString());
    }
    q.Close();
    // The rows carry the password in the clear: they go at once.
    q.SQL().Clear();
    q.SQL().Add(QStringLiteral("delete torqa.torqa_session where name like '*BDE*%'"));
    q.ExecSQL();
    q.database()->session().eraseDeletedTraces();
}

// A modal form is freed here on every way out after the guard below, shown or not. A non-modal one
// is only shown and outlives the call, with no clock check.
void ExibeFormulario(erp::ui::TForm* form, bool modal) {
    const QDateTime servidor = RetornaDataHoraServidor();
    const QDateTime local = erp::os::Clock::now();
    if (!modal) {
        form->Show();
        return;
    }
    // The QPointer turns null if the form is destroyed while it is open, so the guard does not
    // delete it twice.
    QPointer<erp::ui::TForm> tela(form);
    struct Libera {
        QPointer<erp::ui::TForm>& tela;
        ~Libera() { delete tela.data(); }
    } libera{tela};
    // Positive when the local clock is ahead. The limit is 10,800,000 ms, so a clock 3 h 1 min off
    // either way (10,860,000) is refused.
    const qint64 diferenca = servidor.msecsTo(local);
    if (diferenca < -kJanelaRelogio || diferenca > kJanelaRelogio) {
        erp::ui::dialogs().MessageDlg(
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
            erp::ui::MsgDlgType::Warning, erp::ui::MsgDlgButtons::Ok);
        return;
    }
    tela->ShowModal();
}

void DBSync(std::uintptr_t, std::uintptr_t handle, std::uintptr_t) {
    erp::ui::TApplication& app = requireApplication();
    if (!DataModule_Library) throw std::logic_error("compragado: DBSync after LibExit");
    QWidget* janela = QApplication::activeWindow();
    app.SetHandle(janela ? janela->winId() : 0);
    // F_Erro is tested when an exception arrives, so after LibExit the standard display takes
    // over.
    app.SetOnException([](const std::exception& e) {
        if (F_Erro)
            F_Erro->Translate(e);
        else
            erp::ui::TApplication::ShowException(e);
    });

    erp::db::Database& banco = DataModule_Library->Database1;
    banco.CloseDataSets();
    banco.Close();
    // Attached twice: first only to read the parameters through the connection, then again once
    // they are in place.
    banco.Attach(handle);
    QStringList parametros;
    LeParametrosSessao(parametros);
    banco.Detach();
    banco.Params() = parametros;
    banco.Attach(handle);

    // Needs the parameters loaded above. A missing or non-numeric LANGUAGE selects 1.
    const int idioma = erp::core::StrToIntDef(banco.Param(QStringLiteral("LANGUAGE")), 1);
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(idioma);
}

void Ex_F_OrdemCompra(std::uintptr_t, std::uint8_t modal) {
    abreTela(QStringLiteral("orders"), modal != 0);
}

void Ex_F_Parametro(std::uintptr_t, std::uint8_t modal) {
    abreTela(QStringLiteral("parameters"), modal != 0);
}

// The data module goes last, after the forms freed here.
void LibExit() {
    libera(F_PesquisaGlobal);
    libera(F_PesquisaGlobal2);
    libera(F_PesquisaGlobal5);
    libera(F_Erro);
    libera(DataModule_Library);
    // Nothing to shut down for the grid controls.
}
