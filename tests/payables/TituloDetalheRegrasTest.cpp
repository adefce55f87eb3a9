// What showing the title detail decides, as a table of cases: by dataset state, mode, approval, origin,
// company parameter and configuration.
#include <gtest/gtest.h>

#include "payables/detail/TituloDetalheRegras.h"

using namespace erp::payables;

namespace {

// Feeds the title detail's display rules with plain input structures and reads back which controls
// end up enabled, read-only or visible, without building a form or a database. The usual path is
// an `EntradaExibicao` plus a starting set of controls into `sequenciaExibicao`, whose result
// holds the final state of the controls and the distribution right. The starting set matters,
// because some locks put there by the caller must survive the sequence while others are
// overwritten. This helper builds such a set, starting from the initial controls and adding the
// advance's locks.
EstadoControles advanceCallerLocks() {
    // What the advance's generation sets before showing its new title.
    auto c = controlesIniciais();
    c["RG_Origem"].habilitado = false;
    c["RG_Origem.itens"].somenteLeitura = true;
    c["DBEdit2"].habilitado = false;
    c["b_Fornecedor"].habilitado = false;
    c["B_Novo"].habilitado = false;
    c["Novo1"].habilitado = false;
    c["DBEdit7"].somenteLeitura = true;
    return c;
}

// Reads just the enabled flag. Read-only and visible are separate properties, which the advance
// test looks up on its own.
bool on(const ResultadoExibicao& r, const char* nome) {
    return r.controles.at(QString::fromLatin1(nome)).habilitado;
}

// The rows of the table fill this by position, and nine of the values are plain booleans, so a
// field added or moved here must be added or moved at the same place in each row, or the values
// shift silently.
struct Caso {
    const char* nome;
    EstadoTitulo estado;
    int modo;
    const char* origem;
    const char* situacao;
    bool aprovacao;
    bool alteraTitulo;
    // Expected: number, value, due date, supplier, currency, company, modality add, favoured party,
    // instalments
    bool numero, valor, vencimento, fornecedor, moeda, empresa, modalidade, favorecido, parcelas;
};

TEST(TituloDetalheRegras, EditabilityByOriginModeAndApproval) {
    // Approval alone does not lock a title. The approved 'D' row loses value, due date and
    // supplier but keeps its number, while the approved 'P' row keeps all nine. In the two
    // view-only rows the company control stays enabled although currency, modality, favoured party
    // and instalments are off.
    const Caso casos[] = {
        {"new other-expenses title", EstadoTitulo::Insercao, 1, "D", "N", false, false, //
         true, true, true, true, true, true, true, true, true},
        {"new advance title", EstadoTitulo::Insercao, 1, "A", "N", false, false, //
         true, true, true, false, true, true, true, true, false},
        {"approved D edited", EstadoTitulo::Edicao, 1, "D", "A", true, true, //
         true, false, false, false, true, true, true, true, true},
        {"pending D edited under approval", EstadoTitulo::Edicao, 1, "D", "N", true, false, //
         true, true, true, true, true, true, true, true, true},
        {"approved forecast edited", EstadoTitulo::Edicao, 1, "P", "A", true, false, //
         true, true, true, true, true, true, true, true, true},
        {"view only, company may not alter", EstadoTitulo::Consulta, 0, "A", "V", false, false, //
         false, false, false, false, false, true, false, false, false},
        {"view only, company may alter", EstadoTitulo::Consulta, 0, "D", "A", false, true, //
         true, true, true, true, false, true, false, false, false},
        {"payroll title", EstadoTitulo::Edicao, 1, "L", "N", false, false, //
         false, false, false, false, false, false, true, true, true},
        {"entry-invoice title", EstadoTitulo::Edicao, 1, "M", "N", false, false, //
         true, true, true, false, true, false, true, true, true},
    };
    for (const auto& c : casos) {
        EntradaExibicao e;
        e.estado = c.estado;
        e.ativaOuDesativa = c.modo;
        e.origem = QString::fromLatin1(c.origem);
        e.situacaoAprovacao = QString::fromLatin1(c.situacao);
        e.aprovacaoPagamento = c.aprovacao;
        e.alteraTituloPagar = c.alteraTitulo;
        // Each case starts from a fresh set of initial controls, so no lock leaks from one row
        // into the next.
        const auto r = sequenciaExibicao(e, controlesIniciais());
        EXPECT_EQ(on(r, "DBEdit1"), c.numero) << c.nome;
        EXPECT_EQ(on(r, "DBEdit7"), c.valor) << c.nome;
        EXPECT_EQ(on(r, "DBDateEdit3"), c.vencimento) << c.nome;
        EXPECT_EQ(on(r, "DBEdit2"), c.fornecedor) << c.nome;
        EXPECT_EQ(on(r, "DBEdit_Indice"), c.moeda) << c.nome;
        EXPECT_EQ(on(r, "DBEdit20"), c.empresa) << c.nome;
        EXPECT_EQ(on(r, "SpeedButton1"), c.modalidade) << c.nome;
        EXPECT_EQ(on(r, "btnFavorecido"), c.favorecido) << c.nome;
        EXPECT_EQ(on(r, "b_parcela"), c.parcelas) << c.nome;
    }
}

TEST(TituloDetalheRegras, ANewAdvanceTitleKeepsTheCallersLocksAndTheCompanyEditable) {
    EntradaExibicao e;
    e.estado = EstadoTitulo::Insercao;
    e.ativaOuDesativa = 1;
    e.origem = "A";
    // Starts from the caller's locks instead of the initial controls; the expectations below
    // separate the locks that survive the sequence from the one it lifts.
    const auto r = sequenciaExibicao(e, advanceCallerLocks());
    EXPECT_FALSE(on(r, "RG_Origem"));
    EXPECT_FALSE(on(r, "DBEdit2"));
    EXPECT_FALSE(on(r, "b_Fornecedor"));
    EXPECT_FALSE(on(r, "b_parcela"));
    EXPECT_TRUE(r.controles.at("DBEdit7").somenteLeitura);
    EXPECT_TRUE(on(r, "DBEdit20"));
    // Mode 1 makes the items writable again, the group stays disabled.
    EXPECT_FALSE(r.controles.at("RG_Origem.itens").somenteLeitura);
    EXPECT_FALSE(on(r, "RG_Origem.Adiantamento"));
    // Nothing makes another title from it: "&Novo" and its menu item stay off, as the caller left them.
    EXPECT_FALSE(on(r, "B_Novo"));
    EXPECT_FALSE(on(r, "Novo1"));
    // Hidden is checked apart from disabled: the same title reopened for editing must not make a
    // button visible that the caller had hidden.
    auto reaberto = advanceCallerLocks();
    reaberto["B_Novo"].visivel = false;
    e.estado = EstadoTitulo::Edicao;
    EXPECT_FALSE(sequenciaExibicao(e, reaberto).controles.at("B_Novo").visivel);
}

TEST(TituloDetalheRegras, ViewOnlyLocksEveryPaymentActionWhateverEnabledThemBefore) {
    EntradaExibicao e;
    e.estado = EstadoTitulo::Consulta;
    e.ativaOuDesativa = 0;
    e.origem = "D";
    e.situacaoAprovacao = "A";
    e.alteraTituloPagar = true;
    e.tributacaoEntrada = true; // a fiscal-entry title would re-enable the modality buttons
    const auto r = sequenciaExibicao(e, controlesIniciais());
    // The input is chosen to favour enabling: approved, alteration allowed by the company and
    // fiscal entry. Mode 0 has to win over all three, so its locks must come after whatever
    // enables these controls.
    for (const char* n : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "edtFavorecido", "btnFavorecido",
                          "b_parcela", "B_Novo", "Novo1", "DBEdit10", "b_Banco"})
        EXPECT_FALSE(on(r, n)) << n;
}

TEST(TituloDetalheRegras, CurrencyWithPaymentsAndDistributionRight) {
    EntradaExibicao e;
    e.estado = EstadoTitulo::Edicao;
    e.ativaOuDesativa = 1;
    e.origem = "D";
    // Payments are what lock the currency here; the edited 'D' titles in the table above have none
    // and keep it enabled.
    e.temPagamentos = true;
    EXPECT_FALSE(on(sequenciaExibicao(e, controlesIniciais()), "DBEdit_Indice"));

    // The same input is reused with changed fields, so the state is still `Edicao` and the origin
    // 'D'. In mode 0, with an endorsed title under approval, the right to alter the distribution
    // alone decides: 1 enables the cost button, 0 disables it.
    e.ativaOuDesativa = 0;
    e.temPagamentos = false;
    e.aprovacaoPagamento = true;
    e.situacaoAprovacao = "V";
    e.alterarDistribuicao = 1;
    auto r = sequenciaExibicao(e, controlesIniciais());
    EXPECT_TRUE(r.alteraDistribuicao);
    EXPECT_TRUE(on(r, "BtnCustoAdiciona"));
    e.alterarDistribuicao = 0;
    r = sequenciaExibicao(e, controlesIniciais());
    EXPECT_FALSE(r.alteraDistribuicao);
    EXPECT_FALSE(on(r, "BtnCustoAdiciona"));
}

// The flag shifts positions: 'O' is item 5 without it and 6 with it, so an index means nothing
// unless the same flag is used both ways. An origin that has no item, such as 'C' with the flag
// off, gives -1.
TEST(TituloDetalheRegras, OriginItemIndexesFollowTheAcademicConfiguration) {
    EXPECT_EQ(indiceOrigem("O", false), 5);
    EXPECT_EQ(indiceOrigem("O", true), 6);
    EXPECT_EQ(indiceOrigem("C", false), -1);
    EXPECT_EQ(indiceOrigem("L", true), 7);
    EXPECT_EQ(origemDoIndice(3, false), "D");
}

} // namespace
