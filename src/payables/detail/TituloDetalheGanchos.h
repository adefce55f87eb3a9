#pragma once
// Where later work plugs into the title detail: the tabs other screens fill (cost allocation,
// instalments, occurrences, attachments, values, origin, payment history, payment-modality rows) and the
// payment-modality row editor of the modalities subsystem. Each is a typed interface with a factory
// registered once when the module loads; without one the detail shows the tab empty.
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TF_Titulo_Pagar_Detalhe;
namespace erp::db {
class DataSource;
class Query;
} // namespace erp::db

namespace erp::payables {

enum class AbaTitulo { Distribuicao, Parcelas, Ocorrencias, Anexos, Valores, Origem, Historico, Modalidades };

// The content of one tab of the title detail, bound to the title's data source.
class ConteudoAbaTitulo {
public:
    virtual ~ConteudoAbaTitulo() = default;
    // The tab's widget, made once when the detail is created; owned by `pai`.
    virtual QWidget* cria(QWidget* pai, db::DataSource& titulo) = 0;
    // Each show: (re)opens the tab's rows for the title's key.
    virtual void abre(double chaveTitulo) = 0;
    // The detail's mode: 1 editable, 0 view only.
    virtual void aplicaModo(int ativaOuDesativa) = 0;
    // The detail the content belongs to, given before `cria`.
    virtual void ligaDetalhe(TF_Titulo_Pagar_Detalhe& detalhe) { (void)detalhe; }
};
using FabricaAbaTitulo = std::function<std::unique_ptr<ConteudoAbaTitulo>()>;
void registraAbaTitulo(AbaTitulo aba, FabricaAbaTitulo fabrica);
const FabricaAbaTitulo* fabricaAbaTitulo(AbaTitulo aba);

// The payment-modality row editor (record-editor protocol over the detail's modality rows).
class EditorModalidade {
public:
    virtual ~EditorModalidade() = default;
    virtual void NovoRegistro(db::Query& linhas) = 0;
    virtual void AlteraRegistro(db::Query& linhas) = 0;
    virtual void ExcluiRegistro(db::Query& linhas) = 0;
    // Copies the decoded bank-slip fields of the editor's grid into the row being edited.
    virtual void SetaValorCampoBoleto(bool todosCampos) { (void)todosCampos; }
    // The paying bank's file layout ("CNAB 240"...).
    virtual QString leiaute_pagfor() const { return {}; }
    // The value and payment-code controls the row's checks focus; none without an editor's form.
    virtual QWidget* campoValor() { return nullptr; }
    virtual QWidget* campoModalidade() { return nullptr; }
};
using FabricaEditorModalidade = std::function<std::unique_ptr<EditorModalidade>(QWidget* dono)>;
void registraEditorModalidade(FabricaEditorModalidade fabrica);
const FabricaEditorModalidade* fabricaEditorModalidade();

// What the detail's own steps ask of the cost-allocation tab (the title's after-post, the value field,
// the tab change, "Novo", the close, the instalments): a tab content that offers it implements this too.
class RateioDoTitulo {
public:
    virtual ~RateioDoTitulo() = default;
    virtual void GeraCustoTituloPagar() = 0;
    // Refuses (message, silent abort) when the rows do not add up to the title.
    virtual void Verifica_Rateio() = 0;
    // Inside the title's save, once its row is written (before the commit).
    virtual void TituloAplicado() {}
};

// A toolbar action of the detail that a later screen carries out ("G&erar Parcelas"): the content
// registered for AbaTitulo::Parcelas is made with the detail itself as `pai` and gets no tab.
class AcaoTitulo {
public:
    virtual ~AcaoTitulo() = default;
    virtual void executa() = 0;
};

// Forgets every registration (the module's unload).
void limpaGanchosTitulo();

} // namespace erp::payables
