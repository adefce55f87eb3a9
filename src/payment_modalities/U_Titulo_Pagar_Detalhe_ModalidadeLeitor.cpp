// The modality editor's serial bar-code reader: the port the form owns, opened with the workstation's
// settings at every show, the packets written into the bank's bar-code field, "&Leitor", and the lights
// beside the bar-code fields.
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <iterator>

#include "frame/U_Funcoes.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payment_modalities/reader/LeitorCodBar.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/serial/ComPort.h"
#include "platform/serial/ComSetup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/FieldDataLink.h"

using namespace erp::payment_modalities;

namespace {

struct LuzLeitor {
    const char* luz;
    const char* legenda;
    const char* campo;
};

// Each light sits beside the bar-code field of its tab.
const LuzLeitor kLuzes[] = {
    {"ComLed1", "lblCodBarBrd", "ed_Codigo_Barra"},
    {"ComLed2", "lblCodBarHSBC", "edtCodBarHSBC"},
    {"ComLed3", "lblCodBarBrasil", "edtCodBarBB"},
    {"ComLed4", "lblCodBarraReal", "edtCodBarReal"},
    {"ComLed5", "lblCodBarraUnb", "edtCodBarUnb"},
    {"ComLed6", "lblCodBarraCtb", "edtCodBarCtb"},
    {"ComLed7", "lblCodBarraItau", "edtCodBarItau"},
    {"ComLed8", "lblCodBarraSantander", "edtCodBarSantander"},
    {"ComLed9", "Label235", "edtCodBarBradesco"},
    {"ComLed10", "Label263", "edtCodBarraBradescoCtaTriComCodigoBarra"},
    {"ComLed11", "Label269", "edtCodBarraSantanderCtaTriComCodigoBarra"},
    {"ComLed12", "lblSofisaLeitorCodBarraDesativado", "edtSofisaCodBarraTT"},
    {"ComLed13", "lblBanrisulLeitorCodBarraDesativado", "edtBanrisulCodBarraTT"},
    {"ComLed14", "lblSafraLeitorCodBarraDesativado", "edtSafraCodBarraTT"},
    {"ComLedSicoob", "LblCodBarSicoob", "EdtCodBarraSicoob"},
    {"ComLedCtoSicoob", "LblCodBarCtoSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra"},
};

// Puts `novos` right after `campo` in the layout that holds it; a layout that cannot insert gets the
// field and the new widgets wrapped in a row of their own in its place.
void poeAoLado(QWidget* campo, std::initializer_list<QWidget*> novos) {
    QWidget* pai = campo->parentWidget();
    QLayout* layout = pai ? pai->layout() : nullptr;
    if (auto* caixa = qobject_cast<QBoxLayout*>(layout); caixa && caixa->indexOf(campo) >= 0) {
        int i = caixa->indexOf(campo);
        for (QWidget* w : novos)
            caixa->insertWidget(++i, w);
        return;
    }
    auto* linha = new QWidget(pai);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    if (layout) delete layout->replaceWidget(campo, linha);
    h->addWidget(campo);
    for (QWidget* w : novos)
        h->addWidget(w);
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::criaLeitor() {
    ComPortLeitor = new erp::serial::ComPort(this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    // Until the workstation's settings are read: COM2 at 9600 bauds, 8 bits, no parity, one stop bit and
    // CTS/RTS handshake.
    ComPortLeitor->setPort(QStringLiteral("COM2"));
    ComPortLeitor->setFlowControl(erp::serial::FlowControl::Hardware);
    connect(ComPortLeitor, &erp::serial::ComPort::packet, this, [this](const QByteArray& pacote) {
        erp::ui::runHandler([&] { ComDataPacketLeitorPacket(QString::fromLatin1(pacote)); });
    });
    erp::ui::connectHandler(B_Leitor, &QToolButton::clicked, this, [this] { B_LeitorClick(); });
}

QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::campoLeitor(const QString& nome) const {
    if (QWidget* w = controle(nome)) return w;
    // Fields other concerns build may only be named.
    return findChild<QWidget*>(nome);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::colocaLuzesLeitor() {
    for (const LuzLeitor& l : kLuzes) {
        const QString nomeLuz = QString::fromLatin1(l.luz);
        if (campoLeitor(nomeLuz)) continue;
        QWidget* campo = campoLeitor(QString::fromLatin1(l.campo));
        if (!campo) continue; // not on this form (yet): no light
        QWidget* pai = campo->parentWidget();
        auto* luz = new erp::serial::ComLed(pai);
        luz->setObjectName(nomeLuz);
        luz->setToolTip(QStringLiteral("Leitor CodBar"));
        const QString nomeLegenda = QString::fromLatin1(l.legenda);
        auto* legenda = qobject_cast<QLabel*>(campoLeitor(nomeLegenda));
        if (legenda) {
            poeAoLado(campo, {luz});
        } else {
            legenda =
                new QLabel(nomeLegenda == QLatin1String("lblCodBarBrd") ? LegendaLuzLeitor(false)
                                                                        : QStringLiteral("Leitor CodBar"),
                           pai);
            legenda->setObjectName(nomeLegenda);
            poeAoLado(campo, {luz, legenda});
        }
        m_controles[nomeLuz] = luz;
        m_controles[nomeLegenda] = legenda;
        LigaLuzLeitor(*luz, *legenda, *ComPortLeitor);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraLeitorCodBar() {
    colocaLuzesLeitor();
    QString falha;
    try {
        erp::db::Database* base = erp::db::Database::FindByAlias(QStringLiteral("Data_Base"));
        if (!base) throw std::runtime_error("no database");
        falha = erp::payment_modalities::ConfiguraLeitorCodBar(
            base->session(), *ComPortLeitor, RetornaEmpresaAtual().toInt(), RetornaNomeEstacao());
    } catch (const std::exception&) {
        if (ComPortLeitor->IsOpen()) ComPortLeitor->Close();
        falha = MensagemFalhaLeitor();
    }
    // The editor opens anyway, without the reader.
    if (!falha.isEmpty())
        erp::ui::dialogs().MessageDlg(falha, erp::ui::MsgDlgType::Error, erp::ui::MsgDlgButtons::Ok);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const QString& pacote) {
    // The form holds a row only while it is open: the port stays open after it closes, and a code read
    // then goes nowhere (no box over another screen).
    erp::db::Query* q = MainTable;
    if (!isVisible() || !q || !q->Active() || (q->State() == erp::db::DataSetState::Browse && q->IsEmpty()))
        return;
    const erp::db::Field* banco = q->FindField(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    const erp::db::Field* codigo = q->FindField(QStringLiteral("MODALIDADE_PAGAMENTO"));
    const std::optional<QString> nome =
        CampoDoPacote(banco && !banco->IsNull() ? banco->Value() : QVariant(),
                      codigo ? codigo->AsString() : QString(), v_leiaute_pagfor);
    if (!nome) {
        erp::ui::dialogs().MessageDlg(MensagemLeitorSemBanco(), erp::ui::MsgDlgType::Error,
                                      erp::ui::MsgDlgButtons::Ok);
        return;
    }
    auto* campo = qobject_cast<QLineEdit*>(campoLeitor(*nome));
    if (!campo) return;
    const QString texto = pacote.trimmed();
    // As if typed: a bound field puts the row into edit and takes the text into its column; the checks
    // wait for Enter or the exit, as for a typed code.
    if (auto* e = qobject_cast<erp::ui::DbEdit*>(campo); e && e->dataLink().bound()) {
        erp::ui::FieldDataLink& link = e->dataLink();
        if (e->ReadOnly() || !link.edit()) return;
        e->setText(texto);
        link.modified();
        link.updateRecord();
        return;
    }
    if (campo->isReadOnly()) return;
    campo->setText(texto);
    campo->setModified(true);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick() {
    erp::payment_modalities::B_LeitorClick(*ComPortLeitor, this);
}
