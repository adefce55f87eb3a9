/*
 * Creates or edits the payable title of an advance by driving the title list and its detail form
 * from code. GeraTitulo inserts a row through the list's query, fills it from the advance, shows
 * the detail modally and then asks the database whether the title was saved. AlteraTitulo opens
 * one existing title and hands over to the list's own alter handler. Both work through a
 * ListaDoClique, which sets the global form pointers and must stay alive as long as the list, the
 * detail or the query is in use.
 */
#include "payables/advance/GeradorTituloPagar.h"

#include <QToolButton>
#include <memory>

#include "frame/U_Funcoes.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/list/TituloPagarRegras.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbRadioGroup.h"

namespace erp::payables {

namespace {
// The list and its detail live for one click.
struct ListaDoClique {
    // Qt::Window makes the list a top-level window although it has a parent. The global is set
    // before AfterConstruction so that code run from there can already find the list. GeraTitulo
    // dereferences F_Titulo_Pagar_Detalhe straight after this constructor, so the detail has to
    // exist by its end.
    explicit ListaDoClique(QWidget* dono) : lista(new TF_Titulo_Pagar(dono)) {
        lista->setWindowFlag(Qt::Window);
        F_Titulo_Pagar = lista;
        lista->AfterConstruction();
        lista->Q_Empresa.Open();
    }
    // The globals are cleared after the delete, so code run while the list is being destroyed
    // still finds them set. The detail's pointer is only reset here, not deleted.
    ~ListaDoClique() {
        delete lista;
        F_Titulo_Pagar = nullptr;
        F_Titulo_Pagar_Detalhe = nullptr;
    }
    // A copy would delete the same list a second time.
    ListaDoClique(const ListaDoClique&) = delete;
    ListaDoClique& operator=(const ListaDoClique&) = delete;
    TF_Titulo_Pagar* lista;
};

// Returns the query closed, with its parameters bound; the caller chooses between Open for a
// select and ExecSQL for a statement.
std::unique_ptr<db::Query> consulta(const QString& sql,
                                    std::initializer_list<std::pair<const char*, QVariant>> params) {
    auto q = std::make_unique<db::Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(sql);
    for (const auto& [nome, valor] : params)
        q->ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    return q;
}

// The three situation parameters all get the same flag: GeraTitulo passes "N" and only needs an
// open dataset to insert into, while AlteraTitulo passes "S" with the key it wants to edit.
void abreTitulos(TF_Titulo_Pagar& lista, double chave, const QString& situacoes) {
    db::Query& q = lista.Q_TituloPagar;
    q.Close();
    q.ParamByName(QStringLiteral("CHAVE")).SetValue(chave);
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(0.0);
    q.ParamByName(QStringLiteral("USUARIO")).SetValue(RetornaUsuarioBanco());
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(QString::fromLatin1(p)).SetValue(situacoes);
    q.Open();
}
} // namespace

// Returns the new title's key, or nullopt when no such title is in the table after the form
// closes. The calling code blocks in ShowModal, and `vincula` is called from inside the saves made
// during that time.
std::optional<double> GeradorTituloPagar::GeraTitulo(const lots_settlement::AdiantamentoParaTitulo& a,
                                                     QWidget* dono,
                                                     const std::function<void(double chave)>& vincula) {
    ListaDoClique clique(dono);
    TF_Titulo_Pagar& lista = *clique.lista;
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    db::Query& t = lista.Q_TituloPagar;
    abreTitulos(lista, 1, QStringLiteral("N"));
    lista.titulo = 1;
    t.Insert();
    // The key is read right after Insert, before any save, because the save hook and the final
    // check both identify the title by it.
    const double chave = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat();
    auto f = [&t](const char* n) { return t.FieldByName(QString::fromLatin1(n)); };
    auto razaoFornecedor = [](const QVariant& codigo) {
        return codigo.isNull()
                   ? QVariant()
                   : BuscaValorCampo(QStringLiteral("TORQA_MAT.Fornecedor"), QStringLiteral("Razao_Social"),
                                     QStringLiteral("CODIGO_FORNECEDOR"), QString(), codigo);
    };
    f("CODIGO_EMPRESA")->SetValue(a.empresa);
    f("CODIGO_EMPRESA_LOCAL")->SetValue(a.empresaLocal);
    // Without a supplier in the advance, both fields keep what the insert gave them.
    if (!a.codigoFornecedor.isNull()) {
        f("CODIGO_FORNECEDOR")->SetValue(a.codigoFornecedor);
        f("RAZAO_SOCIAL_FORNECEDOR")->SetValue(razaoFornecedor(a.codigoFornecedor));
    }
    f("DATA_EMISSAO")->SetAsDateTime(RetornaDataHoraServidor());
    f("DATA_VENCIMENTO_ORIGINAL")->SetValue(a.dataPagamento);
    f("DATA_VENCIMENTO")->SetValue(a.dataPagamento);
    f("CODIGO_INDICE")->SetValue(qlonglong(1));
    f("ORIGEM")->SetValue(QStringLiteral("A"));
    f("VALOR")->SetValue(a.valor);
    f("NUMERO_TITULO")->SetValue(a.numeroOrdem);
    f("NUMERO_TITULO_BANCO")->SetValue(QStringLiteral("."));
    f("CODIGO_EMPENHO")->SetValue(a.empenho.isNull() ? QVariant() : QVariant(a.empenho.toString()));
    f("SEQUENCIAL_ESPECIE_TITULO")->SetValue(a.especie);
    f("COMPRA_GADO_APROVADA")->SetValue(qlonglong(compraGadoAprovada(a.aprovacaoOrdemCompra)));
    {
        auto e = consulta(
            QStringLiteral("SELECT /*PRG# 3362*/ descricao, codigo_especie FROM TORQA_FIN.ESPECIE_TITULO"
                           " WHERE sequencial_especie_titulo = :ESPECIE"),
            {{"ESPECIE", a.especie}});
        e->Open();
        // An unknown species leaves the description and code as they were.
        if (!e->IsEmpty()) {
            f("DESCRICAO_ESPECIE_TITULO")->SetValue(e->Fields(0)->Value());
            f("CODIGO_ESPECIE")->SetValue(e->Fields(1)->Value());
        }
    }
    // The name is looked up from the code now in the row, which also covers a supplier that did
    // not come from the advance; a null code clears the name.
    f("RAZAO_SOCIAL_FORNECEDOR")->SetValue(razaoFornecedor(f("CODIGO_FORNECEDOR")->Value()));

    detalhe.AtivaOuDesativa = 1;
    // These locks are set before the form is shown, so that the origin and supplier filled in
    // above stay as they are during completion.
    detalhe.RG_Origem->SetReadOnly(true);
    detalhe.RG_Origem->setEnabled(false);
    detalhe.DBEdit2->setEnabled(false);
    detalhe.b_Fornecedor->setEnabled(false);
    detalhe.B_Novo->setEnabled(false);
    detalhe.Novo1->setEnabled(false);
    // The lambda holds references to this call's locals, the advance and `vincula`, so it may run
    // only while ShowModal is blocking below.
    detalhe.DBEdit7->SetReadOnly(true);
    // The advance's link and the supplier-advance row's land with the title, or nothing does.
    detalhe.AoGravarTitulo = [&](db::Query&) {
        // The tabs save the title again and again: the advance is linked by the first save that lands.
        auto ligado =
            consulta(QStringLiteral("SELECT sequencial_titulo_pagar FROM torqa_pec.adiantamento_compra_gado"
                                    " WHERE id_adiantamento_compra_gado = :id_adiantamento_compra_gado"),
                     {{"id_adiantamento_compra_gado", a.idAdiantamento}});
        ligado->Open();
        // With key 500, the first save finds no link or another key and calls vincula(500); the
        // next save reads 500 and skips it.
        if (ligado->IsEmpty() || ligado->Fields(0)->AsFloat() != chave) vincula(chave);
        auto af =
            consulta(QStringLiteral("SELECT id_adiantamento_fornecedor FROM torqa_fin.adiantamento_fornecedor"
                                    " WHERE sequencial_titulo_pagar = :sequencial_titulo_pagar"),
                     {{"sequencial_titulo_pagar", chave}});
        af->Open();
        // Without a supplier-advance row for this title there is nothing to point the title at,
        // and the save goes on.
        if (af->IsEmpty()) return;
        auto bloco = consulta(
            QStringLiteral("Begin\n"
                           "UPDATE torqa_fin.titulo_pagar \n"
                           "   SET id_adiantamento_fornecedor = :id_adiantamento_fornecedor \n"
                           " WHERE sequencial_titulo_pagar = :sequencial_titulo_pagar; \n"
                           "End;"),
            {{"id_adiantamento_fornecedor", af->Fields(0)->Value()}, {"sequencial_titulo_pagar", chave}});
        bloco->ExecSQL();
    };
    detalhe.ShowModal();
    // The hook must not outlive the locals it refers to.
    detalhe.AoGravarTitulo = nullptr;

    // The form's result is not used: a tab may have saved the title before the user closed the
    // form, so only the table tells whether it exists.
    auto salvo = consulta(QStringLiteral(" select /*PRG# 3362*/ 1 from torqa_fin.titulo_pagar"
                                         " where sequencial_titulo_pagar = :sequencial_titulo_pagar "),
                          {{"sequencial_titulo_pagar", chave}});
    salvo->Open();
    if (salvo->IsEmpty()) return std::nullopt;
    return chave;
}

void GeradorTituloPagar::AlteraTitulo(double chave, QWidget* dono) {
    ListaDoClique clique(dono);
    TF_Titulo_Pagar& lista = *clique.lista;
    abreTitulos(lista, chave, QStringLiteral("S"));
    // An empty result is reported as a lack of rights, whether the user may not see the title or
    // the key has no row.
    if (lista.Q_TituloPagar.IsEmpty()) {
        ui::dialogs().MessageDlg(kSemDireitoVencimento, ui::MsgDlgType::Information, ui::MsgDlgButtons::Ok);
        return;
    }
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    detalhe.B_Novo->setVisible(false);
    detalhe.B_Novo->setText(QString());
    detalhe.Novo1->setVisible(false);
    detalhe.Novo1->setEnabled(false);
    detalhe.RG_Origem->SetReadOnly(true);
    // Runs the list's handler directly on the single row opened above; `clique` keeps the forms
    // alive until it returns.
    lista.B_AlteraClick();
}

} // namespace erp::payables
