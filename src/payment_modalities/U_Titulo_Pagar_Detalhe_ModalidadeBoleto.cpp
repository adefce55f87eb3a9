// The slip block of every bank tab of the modality editor: the issuing bank with its name and search, the
// slip's bar-code type with its search and description, the typed code with its layout choice and clear
// button, and the grid of the fields the bank's map cuts out of the code. The rules live in barcode/ and
// field_map/; these handlers only run them on the row and put the result on the widgets.
#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/ControlEvents.h"
#include "forms/EditorSupport.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payment_modalities/TeclaF3.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payment_modalities/barcode/CodigoBarras.h"
#include "payment_modalities/favoured_account/ConsultasFavorecido.h"
#include "payment_modalities/field_map/MapaBoleto.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbRadioGroup.h"

using namespace erp::payment_modalities;

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

erp::db::Database& dataBase() {
    return *erp::db::Database::FindByAlias(QStringLiteral("Data_Base"));
}

const QString kBancoForn = QStringLiteral("CODIGO_BANCO_FORNECEDOR");
const QString kTipoCodBar = QStringLiteral("ID_TIPO_CODBAR");

// The DOC page's bank search: the favoured-bank list in upper case.
const char* const kSqlPesquisaBancoDoc =
    "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TORQA_FIN.BANCO"
    " WHERE NOME LIKE :WORDSEARCH";

// How an issuing-bank exit shows the bank's name.
enum class Variante {
    Simples,     // lookup errors ignored
    ComMensagem, // an unknown bank is told, the focus goes back (nothing refused)
    RotuloLimpo  // the label emptied for an unknown bank
};

// The issuing-bank edit of each slip block, its search and its name label.
struct Emissor {
    int banco;
    bool cnab240;
    const char* edit;
    const char* busca;
    const char* rotulo;
    Variante variante;
    const char* valorGrade; // the grid's value edit
    const char* legendaBanco;
};

const Emissor kEmissores[] = {
    {1, false, "dbtCodBancoFornBB", "psqBancoBB", "lblBancoForn", Variante::Simples, "dbeCampoBoletoBB",
     "Banco Emissor"},
    {33, false, "dbtCodBancoFornSantander", "psqBancoSantander", "lblBancoFornSantander", Variante::Simples,
     "dbeCampoBoletoSantander", "Banco Emissor"},
    {41, false, "edtBanrisulBancoFornecedorTT", "btnBanrisulBancoTT", "LblBancoFornBanrisul",
     Variante::RotuloLimpo, "edtBanrisulCampoCodBarraTT", "Banco"},
    {237, false, "edBanco", "B_Banco_Pagfor", "lbbanco", Variante::Simples, "dbeCampoBoletoBrd", "Banco"},
    {237, true, "dbtCodBancoFornBradesco", "psqBancoBradesco1", "lblBancoFornBradesco", Variante::ComMensagem,
     "DBEdit157", "Banco Emissor"},
    {341, false, "dbtCodBancoFornItau", "psqBancoItau", "lblBancoFornItau", Variante::Simples,
     "dbeCampoBoletoItau", "Banco Emissor"},
    {356, false, "dbtCodBancoFornReal", "psqBancoReal", "lblBancoFornReal", Variante::Simples,
     "dbeCampoBoletoReal", "Banco Emissor"},
    {399, false, "DBEdit13", "SpeedButton10", "Label21", Variante::Simples, "dbeCampoBoletoHSBC", "Banco"},
    {409, false, "dbtCodBancoFornUnb", "psqBancoUnb", "lblBancoFornUnb", Variante::Simples,
     "dbeCampoBoletoUnb", "Banco Emissor"},
    {422, false, "edtSafraBancoFornecedorTT", "btnSafraBancoTT", "LblBancoFornSafra", Variante::RotuloLimpo,
     "edtSafraCampoCodBarraTT", "Banco"},
    {637, false, "edtSofisaBancoFornecedorTT", "btnSofisaBancoTT", "LblBancoFornSofisa",
     Variante::RotuloLimpo, "edtSofisaCampoCodBarraTT", "Banco"},
    {745, false, "dbtCodBancoFornCtb", "psqBancoCtb", "lblBancoFornCtb", Variante::Simples,
     "dbeCampoBoletouCtb", "Banco Emissor"},
    {756, false, "DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob", "LblBancoFornSicoob", Variante::RotuloLimpo,
     "DBEdit184", "Banco"},
};

const Emissor& emissorDo(int banco, bool cnab240) {
    for (const Emissor& e : kEmissores)
        if (e.banco == banco && e.cnab240 == cnab240) return e;
    return kEmissores[0];
}

// The block of a bank by its own tab (237 by the block built, not by the paying bank's layout).
BlocoBoleto blocoDe(int banco, bool cnab240) {
    return *BlocoBoletoDoBanco(banco, cnab240 ? QStringLiteral("CNAB 240") : QString());
}

// F3 in an edit clicks its search while `pode` says so; the key goes no further.
void f3Clica(QWidget* edit, QAbstractButton* botao, std::function<bool()> pode) {
    teclaF3(edit, [botao, pode = std::move(pode)] {
        if (!pode || pode()) botao->click();
    });
}

// The global search over `sql`: column `coluna` of the row picked, Null when cancelled.
QVariant pesquisa(const QString& sql, int coluna, bool palavra, const erp::db::Binds* binds = nullptr) {
    if (!F_PesquisaGlobal) return {};
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SetSQL(sql);
    if (binds)
        for (const auto& [nome, valor] : binds->items())
            F_PesquisaGlobal->Query.ParamByName(nome).SetValue(valor);
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

} // namespace

// The grid of mapped fields (one per block, all showing the one in-memory grid): a description and an
// editable value per field, five rows in sight.
class GradeCampos : public QScrollArea {
public:
    struct Linha {
        QLabel* descricao;
        QLineEdit* valor;
    };
    GradeCampos(QWidget* pai, const QString& nome, const QString& nomeValor)
        : QScrollArea(pai), m_nomeValor(nomeValor) {
        setObjectName(nome);
        setWidgetResizable(true);
        auto* corpo = new QWidget(this);
        m_linhas = new QGridLayout(corpo);
        m_linhas->setContentsMargins(2, 2, 2, 2);
        m_linhas->setVerticalSpacing(2);
        m_linhas->setColumnStretch(1, 1);
        m_linhas->setRowStretch(64, 1);
        setWidget(corpo);
        setFixedHeight(5 * 26 + 8);
    }
    // Row `i`, made on first use.
    Linha& linha(int i, const std::function<void(int, QLineEdit*)>& liga) {
        while (int(m_pool.size()) <= i) {
            const int n = int(m_pool.size());
            auto* d = new QLabel(widget());
            d->setMinimumWidth(220);
            auto* v = new QLineEdit(widget());
            v->setObjectName(m_nomeValor);
            m_linhas->addWidget(d, n, 0);
            m_linhas->addWidget(v, n, 1);
            m_pool.push_back({d, v});
            liga(n, v);
        }
        return m_pool[size_t(i)];
    }
    void mostra(const std::vector<CampoGrade>& grade, const std::function<void(int, QLineEdit*)>& liga) {
        for (size_t i = 0; i < grade.size(); ++i) {
            Linha& l = linha(int(i), liga);
            l.descricao->setText(grade[i].descricao);
            if (l.valor->text() != grade[i].valor) l.valor->setText(grade[i].valor);
            l.descricao->show();
            l.valor->show();
        }
        for (size_t i = grade.size(); i < m_pool.size(); ++i) {
            m_pool[i].descricao->hide();
            m_pool[i].valor->hide();
            m_pool[i].valor->clear();
        }
    }
    QLineEdit* valor(int i) const {
        return i >= 0 && i < int(m_pool.size()) ? m_pool[size_t(i)].valor : nullptr;
    }

private:
    QString m_nomeValor;
    QGridLayout* m_linhas;
    std::vector<Linha> m_pool;
};

// Q_Grid: the fields of the slip type's map with the row's values, kept in memory; closed when empty.
struct TF_Titulo_Pagar_Detalhe_Modalidade::EstadoBoleto {
    std::vector<CampoGrade> grade;
    int atual = -1;
    std::optional<ColunasLinha> colunas;
    std::vector<GradeCampos*> grades;
    std::vector<std::pair<int, QLineEdit*>> campos; // each block's code field with its bank
};

namespace {

void mostraRecusa(TF_Titulo_Pagar_Detalhe_Modalidade& f, const RecusaCodigo& r) {
    erp::ui::dialogs().MessageDlg(r.mensagem,
                                  r.caixa == RecusaCodigo::Caixa::Erro ? erp::ui::MsgDlgType::Error
                                                                       : erp::ui::MsgDlgType::Warning,
                                  erp::ui::MsgDlgButtons::Ok, r.titulo);
    if (QWidget* w = f.controle(r.foco); w && w->isEnabled()) w->setFocus();
}

RecusaCodigo semBanco(const BlocoBoleto& b) {
    return RecusaCodigo{RecusaCodigo::Caixa::Advertencia, QStringLiteral(".:: Advertência ::."),
                        QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"),
                        b.bancoFornecedor};
}

bool vazio(const erp::db::Field* f) {
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

int itemDe(QWidget* w) {
    auto* g = qobject_cast<erp::ui::DbRadioGroup*>(w);
    return g ? g->ItemIndex() : 0;
}

// Runs the bank search `sql` from `edit` and writes the bank picked into the row's issuing bank; false when
// none was picked or the row cannot take it.
bool bancoDaPesquisa(TF_Titulo_Pagar_Detalhe_Modalidade& f, QWidget* edit, const char* sql) {
    if (edit->isEnabled()) edit->setFocus();
    const QVariant r = pesquisa(s(sql), 2, true);
    erp::db::Field* fb = f.MainTable ? f.MainTable->FindField(kBancoForn) : nullptr;
    if (r.isNull() || !r.isValid() || !fb || fb->ReadOnly || !erp::forms::editando(*f.MainTable))
        return false;
    bool ok = false;
    const qlonglong banco = r.toString().trimmed().toLongLong(&ok);
    if (!ok) return false;
    fb->SetValue(banco);
    return true;
}

} // namespace

// ---- building -----------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::constroiBlocoBoleto(QWidget* pai, int banco, bool cnab240) {
    if (!m_boleto) m_boleto = std::make_shared<EstadoBoleto>();
    const BlocoBoleto b = blocoDe(banco, cnab240);
    const Emissor& e = emissorDo(banco, cnab240);
    erp::db::DataSource* ds = &m_detalhe->DS_Titulo_Modalidade;
    auto reg = [this](QWidget* w, const QString& nome) {
        w->setObjectName(nome);
        m_controles[nome] = w;
        return w;
    };
    auto* bloco = new QWidget(pai);
    auto* v = new QVBoxLayout(bloco);
    v->setContentsMargins(0, 0, 0, 0);
    pai->layout()->addWidget(bloco);
    auto linha = [&] {
        auto* w = new QWidget(bloco);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        v->addWidget(w);
        return h;
    };

    // The issuing bank and the slip's bar-code type.
    QHBoxLayout* l1 = linha();
    l1->addWidget(new QLabel(s(e.legendaBanco), bloco));
    auto* editBanco = erp::forms::fieldEdit(bloco, e.edit, ds, "CODIGO_BANCO_FORNECEDOR");
    reg(editBanco, s(e.edit))->setMaximumWidth(60);
    l1->addWidget(editBanco);
    auto* buscaBanco = erp::forms::searchButton(bloco, e.busca);
    reg(buscaBanco, s(e.busca));
    buscaBanco->setToolTip(QStringLiteral("Pesquisa Banco"));
    l1->addWidget(buscaBanco);
    auto* nomeBanco = new QLabel(bloco);
    reg(nomeBanco, s(e.rotulo))->setMinimumWidth(220);
    l1->addWidget(nomeBanco);
    l1->addSpacing(12);
    l1->addWidget(new QLabel(s("Tipo Cód. Barras"), bloco));
    auto* editTipo = erp::forms::fieldEdit(bloco, b.tipo.toLatin1().constData(), ds, "ID_TIPO_CODBAR");
    reg(editTipo, b.tipo)->setMaximumWidth(60);
    l1->addWidget(editTipo);
    auto* buscaTipo = erp::forms::searchButton(bloco, b.pesquisaTipo.toLatin1().constData());
    reg(buscaTipo, b.pesquisaTipo);
    buscaTipo->setToolTip(QStringLiteral("Pesquisa Banco"));
    l1->addWidget(buscaTipo);
    auto* descricaoTipo = new QLabel(bloco);
    reg(descricaoTipo, b.rotuloTipo)->setMinimumWidth(220);
    l1->addWidget(descricaoTipo);
    l1->addStretch(1);

    // The layout choice, its label, the code and its clear button.
    QHBoxLayout* l2 = linha();
    auto* leiaute =
        erp::forms::fieldRadioGroup(bloco, b.leiaute.toLatin1().constData(), " Tipo Lay-Out ", nullptr,
                                    nullptr, {QStringLiteral("Código de Barra"), s("Linha Digitável")},
                                    {QStringLiteral("0"), QStringLiteral("1")});
    reg(leiaute, b.leiaute);
    leiaute->SetColumns(2);
    leiaute->SetItemIndex(0);
    l2->addWidget(leiaute);
    QLabel* rotulo = nullptr;
    if (!b.rotulo.isEmpty()) {
        rotulo = new QLabel(QStringLiteral("Código de Barra"), bloco);
        reg(rotulo, b.rotulo)->setMinimumWidth(110);
        l2->addWidget(rotulo);
    }
    auto* codigo = new QLineEdit(bloco);
    reg(codigo, b.campo);
    codigo->setMaxLength(47);
    codigo->setMinimumWidth(380);
    QPalette info = codigo->palette();
    info.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1)); // the tooltip yellow of the old screens
    codigo->setPalette(info);
    l2->addWidget(codigo, 1);
    auto* limpa = new QToolButton(bloco);
    reg(limpa, b.limpa);
    limpa->setText(QStringLiteral("X"));
    limpa->setToolTip(s("Apaga o código"));
    l2->addWidget(limpa);
    m_boleto->campos.push_back({banco, codigo});

    auto* grade = new GradeCampos(bloco, b.grade, s(e.valorGrade));
    m_controles[b.grade] = grade;
    v->addWidget(grade);
    m_boleto->grades.push_back(grade);

    // ---- handlers ----
    auto saiTipo = [this, b] {
        if (!MainTable || !MainTable->Active()) return;
        const erp::db::Field* fb = MainTable->FindField(kBancoForn);
        if (vazio(fb)) {
            mostraRecusa(*this, semBanco(b));
            throw erp::core::EAbort();
        }
        auto* l = qobject_cast<QLabel*>(controle(b.rotuloTipo));
        const QVariant tipo = MainTable->FieldByName(kTipoCodBar)->Value();
        if (b.leiauteAntigo) {
            try {
                const QString d = DescricaoTipoCodBar(dataBase().session(), tipo, fb->Value());
                if (l) l->setText(d);
            } catch (const std::exception&) {
                // The older tabs keep what the label showed.
            }
        } else if (l) {
            l->setText(DescricaoTipoCodBar(dataBase().session(), tipo, fb->Value()));
        }
        MontaGridCodBarra();
    };
    rotinas[b.tipo + QStringLiteral("Exit")] = saiTipo;
    SetOnExit(editTipo, [saiTipo](QObject*) { saiTipo(); });

    auto saiBanco = [this, e, saiTipo, editBanco] {
        if (!MainTable || !MainTable->Active()) return;
        erp::db::Field* fb = MainTable->FindField(kBancoForn);
        if (!fb) return;
        auto* l = qobject_cast<QLabel*>(controle(s(e.rotulo)));
        ConsultasBanco consultas(dataBase());
        if (e.variante == Variante::RotuloLimpo) {
            if (l) l->setText(fb->IsNull() ? QString() : consultas.nomeBanco(fb->Value()));
        } else {
            try {
                const QString nome = fb->IsNull() ? QString() : consultas.nomeBanco(fb->Value());
                if (l) l->setText(nome);
            } catch (const std::exception&) {
                // The name is only shown.
            }
            if (e.variante == Variante::ComMensagem && l && l->text().isEmpty() && !fb->IsNull()) {
                erp::ui::dialogs().MessageDlg(s("Banco não encontrado. Verifique!"),
                                              erp::ui::MsgDlgType::Error, erp::ui::MsgDlgButtons::Ok);
                if (editBanco->isEnabled()) editBanco->setFocus();
            }
        }
        const double banco = fb->IsNull() ? 0 : fb->AsFloat();
        if (!editBanco->text().trimmed().isEmpty() && banco != NovoCodBanco) {
            const double tipo = TipoCodBarPadraoBanco(banco);
            NovoCodBanco = banco;
            if (tipo > 0) {
                if (erp::db::Field* ft = MainTable->FindField(kTipoCodBar);
                    ft && !ft->ReadOnly && erp::forms::editando(*MainTable))
                    ft->SetValue(qlonglong(tipo));
                saiTipo();
            }
            saiTipo();
        } else if (!vazio(MainTable->FindField(kTipoCodBar))) {
            saiTipo();
        }
    };
    rotinas[s(e.edit) + QStringLiteral("Exit")] = saiBanco;
    SetOnExit(editBanco, [saiBanco](QObject*) { saiBanco(); });

    // The issuing bank's search: the bank picked runs the edit's exit.
    connect(buscaBanco, &QAbstractButton::clicked, this, [this, editBanco, saiBanco] {
        erp::ui::runHandler([&] {
            if (bancoDaPesquisa(*this, editBanco, kSqlPesquisaBancoEmissor)) saiBanco();
        });
    });
    // The seven newer issuing-bank edits answer F3 only while enabled; the others always.
    const bool soHabilitado = s(e.edit).startsWith(QStringLiteral("dbtCodBancoForn"));
    f3Clica(editBanco, buscaBanco,
            soHabilitado ? std::function<bool()>([editBanco] { return editBanco->isEnabled(); })
                         : std::function<bool()>());

    // The slip type's search among the issuing bank's types.
    connect(buscaTipo, &QAbstractButton::clicked, this, [this, b, editTipo, saiTipo] {
        erp::ui::runHandler([&] {
            if (!MainTable || !MainTable->Active()) return;
            const QVariant banco = MainTable->FieldByName(kBancoForn)->Value();
            const auto sql = PesquisaTipoCodBar(banco);
            if (!sql) {
                // No issuing bank: its field takes the focus, nothing is said (the type field is not
                // visited, so its own exit does not warn).
                if (QWidget* w = controle(b.bancoFornecedor); w && w->isEnabled()) w->setFocus();
                throw erp::core::EAbort();
            }
            if (editTipo->isEnabled()) editTipo->setFocus();
            const QVariant r = pesquisa(sql->sql, 2, true, &sql->binds);
            erp::db::Field* ft = MainTable->FindField(kTipoCodBar);
            if (r.isNull() || !r.isValid() || !ft || ft->ReadOnly || !erp::forms::editando(*MainTable))
                return;
            ft->SetValue(r);
            saiTipo();
        });
    });
    // F3 in the type field: Sicoob's has none; Banco do Brasil while the field is enabled; the four newer
    // tabs while the button shows; the others while it is enabled.
    if (b.banco != 756) {
        std::function<bool()> pode = [buscaTipo] { return buscaTipo->isEnabled(); };
        if (b.banco == 1)
            pode = [editTipo] { return editTipo->isEnabled(); };
        else if (!b.leiauteAntigo)
            pode = [buscaTipo] { return !buscaTipo->isHidden(); };
        f3Clica(editTipo, buscaTipo, pode);
    }

    // The layout label follows the item chosen; a user's click rebuilds the grid (PAGFOR runs its bank's
    // exit instead when the row has one).
    if (rotulo)
        connect(leiaute, &erp::ui::DbRadioGroup::itemIndexChanged, rotulo,
                [rotulo, leiaute](int i) { rotulo->setText(leiaute->ItemCaption(i)); });
    for (int i = 0; i < leiaute->Count(); ++i)
        connect(leiaute->ItemButton(i), &QAbstractButton::clicked, this, [this, b, e, leiaute, i] {
            erp::ui::runHandler([&] {
                leiaute->SetItemIndex(i);
                m_tela[b.leiaute].item = i;
                if (b.leiaute == QLatin1String("rg_Linha_Barra") && MainTable && MainTable->Active() &&
                    !vazio(MainTable->FindField(kBancoForn))) {
                    if (auto& sai = rotinas[s(e.edit) + QStringLiteral("Exit")]) sai();
                    return;
                }
                MontaGridCodBarra();
            });
        });

    connect(limpa, &QAbstractButton::clicked, this, [codigo] {
        codigo->clear();
        codigo->setFocus();
    });

    // Leaving the code: its checks by payment code, Santander's bar code kept, the typeable line mapped. The
    // reader runs it too, as the routine of the field's name.
    auto saiCodigo = [this, b, codigo, leiaute, editBanco] {
        if (!MainTable || !MainTable->Active()) return;
        const LeiauteCodigo l =
            leiaute->ItemIndex() == 1 ? LeiauteCodigo::LinhaDigitavel : LeiauteCodigo::CodigoBarra;
        const SaidaCodigo r =
            SaidaCodigoBarras(b, MainTable->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString(),
                              l, codigo->text(), editBanco->text());
        if (r.recusa) {
            mostraRecusa(*this, *r.recusa);
            throw erp::core::EAbort();
        }
        if (r.codigoBarraBoleto)
            if (erp::db::Field* f = MainTable->FindField(QStringLiteral("CODIGO_BARRA_BOLETO"));
                f && !f->ReadOnly && erp::forms::editando(*MainTable))
                f->SetValue(*r.codigoBarraBoleto);
        if (r.mapeia) SetarCodBarraBoleto();
    };
    rotinas[b.campo + QStringLiteral("Exit")] = saiCodigo;
    SetOnExit(codigo, [saiCodigo](QObject*) { saiCodigo(); });
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaBoletos() {
    if (!m_boleto) m_boleto = std::make_shared<EstadoBoleto>();
    rotinas[QStringLiteral("MontaGridCodBarra")] = [this] { MontaGridCodBarra(); };
    rotinas[QStringLiteral("FechaQ_Grid")] = [this] { fechaGradeBoleto(); };
    rotinas[QStringLiteral("SetarCodBarraBoleto")] = [this] { SetarCodBarraBoleto(); };
    // The DOC page's bank: the bank picked shows its name through the credit page's exit.
    QWidget* doc = controle(QStringLiteral("DBEdit26"));
    auto* busca = qobject_cast<QAbstractButton*>(controle(QStringLiteral("SpeedButton3")));
    if (!doc || !busca) return;
    busca->setToolTip(QStringLiteral("Pesquisa Banco"));
    connect(busca, &QAbstractButton::clicked, this, [this, doc] {
        erp::ui::runHandler([&] {
            if (!bancoDaPesquisa(*this, doc, kSqlPesquisaBancoDoc)) return;
            auto* credito = qobject_cast<QLineEdit*>(controle(QStringLiteral("DBEdit19")));
            if (credito && !credito->text().isEmpty())
                if (auto& sai = rotinas[QStringLiteral("DBEdit19Exit")]) sai();
        });
    });
    f3Clica(doc, busca, {});
}

// ---- the grid -------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::fechaGradeBoleto() {
    if (!m_boleto) return;
    m_boleto->grade.clear();
    m_boleto->atual = -1;
    for (GradeCampos* g : m_boleto->grades)
        g->mostra({}, {});
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCodBarra() {
    if (!m_boleto || !MainTable || !MainTable->Active()) return;
    const int banco = contexto().banco;
    const QString radio = LeiauteDaGrade(banco);
    if (radio.isEmpty()) return;
    if (!m_boleto->colunas) m_boleto->colunas = ColunasDaModalidade(dataBase().session());
    erp::db::Query* q = MainTable;
    const auto grade = erp::payment_modalities::MontaGridCodBarra(
        dataBase().session(), banco,
        itemDe(controle(radio)) == 1 ? LeiauteCodigo::LinhaDigitavel : LeiauteCodigo::CodigoBarra,
        q->FieldByName(kTipoCodBar)->Value(),
        [q](const QString& coluna) {
            const erp::db::Field* f = q->FindField(coluna);
            return f ? f->Value() : QVariant();
        },
        *m_boleto->colunas);
    if (!grade) return; // the grid keeps what it shows
    m_boleto->grade = *grade;
    m_boleto->atual = grade->empty() ? -1 : 0;
    // A value typed is the grid's at once; leaving it writes it into the row.
    auto liga = [this](int i, QLineEdit* valor) {
        connect(valor, &QLineEdit::textEdited, this, [this, i](const QString& t) {
            if (i < int(m_boleto->grade.size())) m_boleto->grade[size_t(i)].valor = t;
        });
        // Entering a row makes it the grid's current one; the row left was written by its exit.
        erp::forms::ControlEvents::on(valor, {QEvent::FocusIn}, [this, i] {
            if (i < int(m_boleto->grade.size())) m_boleto->atual = i;
        });
        SetOnExit(valor, [this, i](QObject*) {
            if (i >= int(m_boleto->grade.size())) return;
            m_boleto->atual = i;
            SetaValorCampoBoleto(false);
        });
    };
    for (GradeCampos* g : m_boleto->grades)
        g->mostra(m_boleto->grade, liga);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) {
    if (!m_boleto || !MainTable || !MainTable->Active() || !erp::forms::editando(*MainTable)) return;
    if (m_boleto->grade.empty()) return;
    if (!m_boleto->colunas) m_boleto->colunas = ColunasDaModalidade(dataBase().session());
    const ResultadoGrade r = erp::payment_modalities::SetaValorCampoBoleto(
        m_boleto->grade, std::max(m_boleto->atual, 0), todosCampos, *m_boleto->colunas);
    if (r.recusa) {
        mostraRecusa(*this, *r.recusa);
        // The value refused takes the focus again.
        for (GradeCampos* g : m_boleto->grades)
            if (QLineEdit* v = g->valor(m_boleto->atual); v && v->isVisible()) v->setFocus();
        throw erp::core::EAbort();
    }
    for (const auto& [coluna, valor] : r.escritas)
        if (erp::db::Field* f = MainTable->FindField(coluna); f && !f->ReadOnly) f->SetValue(valor);
    if (todosCampos) m_boleto->atual = int(m_boleto->grade.size()) - 1;
}

// ---- the code -------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
    if (!m_boleto || !MainTable || !MainTable->Active()) return;
    const int banco = contexto().banco;
    const auto b = BlocoBoletoDoBanco(banco, v_leiaute_pagfor);
    if (!b) return;
    auto* campo = qobject_cast<QLineEdit*>(controle(b->campo));
    const QString texto = campo ? campo->text() : QString();
    if (texto.isEmpty() || texto == QLatin1String("!")) return;
    if (!m_boleto->colunas) m_boleto->colunas = ColunasDaModalidade(dataBase().session());
    const ResultadoCorte r = erp::payment_modalities::SetarCodBarraBoleto(
        dataBase().session(), banco, texto,
        itemDe(controle(b->leiaute)) == 1 ? LeiauteCodigo::LinhaDigitavel : LeiauteCodigo::CodigoBarra,
        MainTable->FieldByName(kTipoCodBar)->Value(), *m_boleto->colunas);
    if (r.recusa) {
        RecusaCodigo recusa = *r.recusa;
        if (recusa.foco.isEmpty()) recusa.foco = b->campo;
        mostraRecusa(*this, recusa);
        MontaGridCodBarra();
        throw erp::core::EAbort();
    }
    if (erp::forms::editando(*MainTable))
        for (const auto& [coluna, valor] : r.escritas)
            if (erp::db::Field* f = MainTable->FindField(coluna); f && !f->ReadOnly) f->SetValue(valor);
    MontaGridCodBarra();
}

double TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarPadraoBanco(double banco) {
    return erp::payment_modalities::TipoCodBarPadraoBanco(dataBase().session(), banco);
}

// Enter in a code field maps it before the form passes the focus on; a refusal keeps the key.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_boleto && focusWidget()) {
        for (const auto& [banco, campo] : m_boleto->campos) {
            if (campo != focusWidget()) continue;
            if (!EnterMapeia(banco, campo->text())) break;
            try {
                SetarCodBarraBoleto();
            } catch (const erp::core::EAbort&) {
                key = 0;
                return;
            }
            break;
        }
    }
    TF_DetailGrid2::FormKeyDown(key, shift);
}
