#include "frame/U_Erro.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

TF_Erro::TF_Erro(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("F_Erro"));
    SetCaption(QStringLiteral("Erro"));
}

void TF_Erro::Translate(const std::exception& E) {
    const QString bruta = QString::fromUtf8(E.what());
    QString texto = bruta;
    try {
        // Never the reason to open a connection: before the hand-over the raw text is shown.
        erp::db::Database* banco = erp::db::Database::FindByAlias(QStringLiteral("Data_Base"));
        if (!banco || !banco->Connected()) throw std::exception();
        erp::db::Query q(banco);
        q.SQL().Add(QStringLiteral("SELECT TORQA.pkg_erro.mensagem_erro(:mensagem) MENSAGEM FROM DUAL"));
        q.ParamByName(QStringLiteral("mensagem")).SetAsString(bruta);
        q.Open();
        if (!q.IsEmpty() && !q.Fields(0)->IsNull()) texto = q.Fields(0)->AsString();
    } catch (...) {
        // Without the database the raw text is still worth showing.
    }
    erp::ui::dialogs().MessageDlg(texto, erp::ui::MsgDlgType::Error, erp::ui::MsgDlgButtons::Ok);
}
