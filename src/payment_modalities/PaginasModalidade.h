#pragma once
// The modality editor's pages as plain rules: for a paying bank, its layout, the row's payment code and
// the row's state, what each control shows, locks and is captioned, and what the row is given. The form
// keeps a Tela between calls and only applies it to its widgets; what no branch sets keeps what an
// earlier call left.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

namespace erp::payment_modalities {

// What the calls set on one control; an unset property keeps the design's value.
struct EstadoControle {
    std::optional<bool> visivel;
    std::optional<bool> habilitado;
    std::optional<bool> somenteLeitura;
    std::optional<QString> legenda;
    std::optional<int> tamanhoMaximo;
    std::optional<int> item;   // radio groups: the chosen item (-1 none)
    std::map<int, bool> itens; // radio groups: items enabled one by one
};

// The screen as the calls left it: controls by name and the active page of each page control.
struct Tela {
    std::map<QString, EstadoControle> controles;
    std::map<QString, QString> ativa;
    // Form state that outlives one call: the code whose defaults were last applied.
    QString V_ModalidadePagamento;

    EstadoControle& operator[](const QString& nome) { return controles[nome]; }
    // As designed, every control shows and is enabled.
    bool visivel(const QString& nome) const;
    bool habilitado(const QString& nome) const;
    int item(const QString& nome, int padrao = -1) const;
    void mostra(const QString& nome, bool sim) { controles[nome].visivel = sim; }
    void habilita(const QString& nome, bool sim) { controles[nome].habilitado = sim; }
    void legenda(const QString& nome, const QString& texto) { controles[nome].legenda = texto; }
    // HabilitaEdicaoCampo: editable (enabled, not read-only) or locked.
    void editavel(const QString& nome, bool sim);
    // Shows `pagina` as the only visible page of `paginas` and makes it active in `controle`.
    void unicaPagina(const QString& controle, const QStringList& paginas, const QString& pagina);
};

enum class EstadoLinha { Consulta, Edicao, Insercao };
// Why the page is being fitted: the editor's show, or a change the user made on the row.
enum class Origem { Mostra, Alteracao };

// The modality row as the rules see it; every write is kept in order.
struct Linha {
    std::map<QString, QVariant> valores;
    std::vector<std::pair<QString, QVariant>> escritas;

    QString texto(const QString& coluna) const;
    double numero(const QString& coluna) const;
    bool vazio(const QString& coluna) const { return texto(coluna).trimmed().isEmpty(); }
    void escreve(const QString& coluna, const QVariant& valor);
    void limpa(const QString& coluna) { escreve(coluna, QVariant()); }
};

// What the title and the company give the page (Part of the title detail and of the company table).
struct Contexto {
    int banco = 0;   // CODIGO_BANCO_MODALIDADE
    QString leiaute; // leiaute_pagfor
    EstadoLinha estado = EstadoLinha::Edicao;
    Origem origem = Origem::Alteracao;
    std::map<QString, QVariant> titulo;                 // the title row's columns
    std::optional<std::map<QString, QVariant>> empresa; // cgc, razao_social, tipo_pessoa
    // The supplier's PIX key and key type (Banrisul 45 defaults).
    QString chavePixFornecedor, tipoChaveFornecedor;
};

// A routine of another concern the page called, with what the page had done by then: when it refuses (a
// silent abort), the calling routine ends there too.
struct Chamada {
    QString rotina;
    size_t escritas; // the row's writes made before the call
    Tela tela;       // the screen as it stood at the call
};

// One fitting of the page: the screen and row it works on, and the routines of other concerns it called,
// in order ("MontaGridCodBarra", "AjustaCamposCodBarraTributo:B", "edtBanrisulBancoFornecedorExit"...).
struct Pagina {
    Tela& tela;
    Linha& linha;
    const Contexto& ctx;
    QStringList chamadas;
    std::vector<Chamada> marcas;

    void chama(const QString& rotina) {
        chamadas << rotina;
        marcas.push_back({rotina, linha.escritas.size(), tela});
    }

    bool inserindo() const { return ctx.estado == EstadoLinha::Insercao; }
    bool editando() const { return ctx.estado == EstadoLinha::Edicao; }
    bool emEdicao() const { return inserindo() || editando(); }
    // A write the row takes only while inserted, or edited by the user's own change: showing an
    // edited row never changes what is stored.
    bool podeEscrever() const { return inserindo() || (editando() && ctx.origem == Origem::Alteracao); }
    void escreve(const QString& coluna, const QVariant& valor);
    QString codigo() const { return linha.texto(QStringLiteral("MODALIDADE_PAGAMENTO")); }
};

// A code belongs to a group when it occurs in the group's text; an empty code belongs to none.
bool emGrupo(const QString& codigo, const QString& grupo);

// One item of a fixed payment-code list: its caption as stored and the code it writes (empty: none).
struct ItemModalidade {
    QString legenda;
    QString codigo;
};
// The fixed list of a bank tab ("237" PAGFOR is `leiaute` not "CNAB 240"); empty for database lists.
const std::vector<ItemModalidade>& listaModalidades(int banco, const QString& leiaute = {});
// The item whose caption equals the stored description byte for byte; -1 when none.
int itemDaLegenda(const std::vector<ItemModalidade>& lista, const QString& descricao);

// The bank tab shown for a paying bank (MostraTabBanco); empty when the bank has none.
QString tabDoBanco(int banco, const QString& leiaute);
// Every bank tab with its caption, in the page control's order.
const std::vector<std::pair<QString, QString>>& tabsBancos();
// The payment-code control of a bank tab.
QString controleModalidade(int banco, const QString& leiaute);
// Whether the bank's payment codes come from the database.
bool listaDoBanco(int banco);

// MostraTabBanco's part of the screen: exactly one bank tab visible, or none.
void MostraTabBanco(Tela& tela, int banco, const QString& leiaute);
// AjustaTelaModalidade: the frame, the bank's branch and the common tail.
void AjustaTelaModalidade(Pagina& p);
// SetaModalidadeBB: Banco do Brasil's code and defaults by the item of its list.
void SetaModalidadeBB(Pagina& p);
// What the show sets on the Bradesco PAGFOR and HSBC pages (the one whose tab is visible).
void AjustaMostraBradescoHsbc(Pagina& p);
// The show's step 14: a PIX row's favoured account emptied.
void LimpaContaPix(Pagina& p);

// The bank's own refusal before a save (Banrisul's PIX rules); nullopt when the save may go on.
std::optional<QString> recusaGravacao(int banco, const QString& codigo, int itemCamaraBanrisul,
                                      int itemTipoChaveBanrisul, const QString& chaveBanrisul);

// The static lists of the form: the INSS/GPS payment codes, the Citibank branches, the bar-code grid row.
QString sqlTipoDocUnb();
QString sqlFilialCitiBank();
QString sqlBoleto();
struct CodigoGps {
    int codigo;
    QString descricao;
    QString tipoDocumento;
};
const std::vector<CodigoGps>& codigosGps();

} // namespace erp::payment_modalities
