// The order detail's rules without widgets: the state-button matrix with the approval lock, the lot and
// settlement conditions, and what the opening shows by the company's parameters and configuration.
#include <gtest/gtest.h>

#include "purchase_orders/detail/OrdemCompraDetalheRegras.h"

namespace erp::purchase_orders {
namespace {

const QString kFechaOc = QStringLiteral("Fecha Ordem Compra");
const QString kAprovaOc = QStringLiteral("Aprova Ordem Compra");

// One expected button: enabled, picture, hint.
struct Botao {
    // Compared with an optional, so a button that the decision leaves out fails against false as
    // well as against true.
    bool ligado;
    // Kept apart from the enabled flag because a disabled button can still change its picture: AP
    // without the approval permission expects ImageRetorna on a disabled SpeedButton38.
    const char* imagem;
    QString dica;
};

// One row of the state matrix: entrada goes to ativaBotoes and the other members are compared with
// the decision by control name. Each member is optional, so a row can tell a control switched off
// from one the decision does not mention.
struct CasoEstado {
    const char* nome;
    EntradaBotoes entrada;
    std::optional<Botao> fechar, cancelar, aprovar; // empty: left as it was
    // descontos covers both discount table buttons. itens is compared just where approval is not
    // required, so std::nullopt in a row built by comDireitos checks nothing, while in the other
    // rows it demands that SpeedButton11 be absent.
    std::optional<bool> modificar, descontos, futuro, itens;
};

// Sets the situation and the modification key and leaves the rest at the defaults of
// EntradaBotoes, so a row built from it alone stands for a user without rights. The default
// nullopt is an absent key, which the matrix tests separately from 0 and from 7.
EntradaBotoes estado(const char* s, std::optional<double> modifica = std::nullopt) {
    EntradaBotoes e;
    e.situacao = QString::fromLatin1(s);
    e.idModificaOc = modifica;
    return e;
}

// Works on its own copy, so it can wrap estado inside a table row. It grants the rights together;
// a case that needs one of them missing has to start from estado instead.
EntradaBotoes comDireitos(EntradaBotoes e) {
    // Besides requiring approval, this makes the matrix test skip its SpeedButton11 check for the
    // row.
    e.aprovacaoOrdemCompra = true;
    e.permissaoAprovacao = true;
    e.direitoCancelar = true;
    e.direitoDesconto = true;
    e.bloqNegociacaoAprovada = true; // keeps the approval lock out of the enabling of the matrix's buttons
    return e;
}

// Looks the name up with find rather than value, because value would return false for a missing
// key and hide the difference between "disable it" and "leave it as it was". The tests rely on
// nullopt for the second meaning.
std::optional<bool> habilitado(const DecisaoControles& d, const char* nome) {
    const auto it = d.habilitado.find(QString::fromLatin1(nome));
    if (it == d.habilitado.end()) return std::nullopt;
    return *it;
}

// Checks the three outcomes for one button. The case and control names are streamed into each
// failure, since many rows pass through the same assertions.
void confere(const DecisaoControles& d, const char* nome, const std::optional<Botao>& b, const char* caso) {
    const QString n = QString::fromLatin1(nome);
    // An untouched button is judged by its absence from habilitado alone; the return skips picture
    // and hint, which have no expected value to compare with.
    if (!b) {
        EXPECT_FALSE(d.habilitado.contains(n)) << caso << " " << nome;
        return;
    }
    EXPECT_EQ(habilitado(d, nome), b->ligado) << caso << " " << nome;
    EXPECT_EQ(d.imagem.value(n), QString::fromLatin1(b->imagem)) << caso << " " << nome;
    EXPECT_EQ(d.dica.value(n), b->dica) << caso << " " << nome;
}

// Walks the situations with and without rights. FE shows why the key matters: with 7 the close
// button is disabled and keeps ImageFechar, while with no key or with 0 it is enabled and turns
// into ImageRetorna. An unknown situation must leave the checked controls out of the decision.
TEST(OrdemCompraDetalheBotoes, MatrizPorSituacao) {
    const Botao fecharOff{false, "ImageFechar", kFechaOc};
    const Botao aprovarOff{false, "ImageAprovar", kAprovaOc};
    const Botao cancelarOff{false, "ImageCancelar", QStringLiteral("Cancela Aprovação")};
    // The fields after entrada are positional: close, cancel, approve, then modificar, descontos,
    // futuro and itens. The last four share one type, so swapping two of them compiles and
    // silently tests the wrong control.
    const CasoEstado casos[] = {
        {"PE", estado("PE"), Botao{true, "ImageFechar", kFechaOc},
         Botao{true, "ImageCancelar", QStringLiteral("Cancela Aprovação")}, aprovarOff, std::nullopt, true,
         true, true},
        {"FE sem modificação, com direitos", comDireitos(estado("FE")),
         Botao{true, "ImageRetorna", QStringLiteral("Desfazer fechamento")},
         Botao{true, "ImageCancelar", QStringLiteral("Cancela Aprovação")},
         Botao{true, "ImageAprovar", kAprovaOc}, false, true, false, std::nullopt},
        {"FE sem modificação, sem direitos", estado("FE"),
         Botao{true, "ImageRetorna", QStringLiteral("Desfazer fechamento")}, cancelarOff, aprovarOff, false,
         false, false, std::nullopt},
        {"FE em modificação", estado("FE", 7),
         Botao{false, "ImageFechar", QStringLiteral("Desfazer fechamento")}, cancelarOff, aprovarOff, false,
         false, false, true},
        // The list reads the key through NVL: 0 is an order without a modification.
        {"FE com modificação zerada", estado("FE", 0),
         Botao{true, "ImageRetorna", QStringLiteral("Desfazer fechamento")}, cancelarOff, aprovarOff, false,
         false, false, std::nullopt},
        {"RE", comDireitos(estado("RE")), fecharOff, cancelarOff, aprovarOff, true, true, false,
         std::nullopt},
        {"AP com direitos", comDireitos(estado("AP")), fecharOff,
         Botao{true, "ImageCancelar", QStringLiteral("Cancela Aprovação")},
         Botao{true, "ImageRetorna", QStringLiteral("Desfazer aprovação")}, true, true, false, std::nullopt},
        {"AP sem permissão de aprovar", estado("AP"), fecharOff, cancelarOff,
         Botao{false, "ImageRetorna", QStringLiteral("Desfazer aprovação")}, true, false, false,
         std::nullopt},
        {"AC", estado("AC"), fecharOff, cancelarOff, aprovarOff, false, true, false, std::nullopt},
        {"CA", estado("CA"), fecharOff, Botao{true, "ImageRetorna", QStringLiteral("Desfazer cancelamento")},
         aprovarOff, false, true, false, std::nullopt},
        {"situação desconhecida", estado("XX"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt},
    };
    for (const CasoEstado& c : casos) {
        const DecisaoControles d = ativaBotoes(c.entrada);
        confere(d, "SpeedButton25", c.fechar, c.nome);
        confere(d, "SpeedButton28", c.cancelar, c.nome);
        confere(d, "SpeedButton38", c.aprovar, c.nome);
        EXPECT_EQ(habilitado(d, "btnModificar"), c.modificar) << c.nome;
        EXPECT_EQ(habilitado(d, "btnIncluirTabelaDesconto"), c.descontos) << c.nome;
        EXPECT_EQ(habilitado(d, "btnAlterarTabelaDesconto"), c.descontos) << c.nome;
        EXPECT_EQ(habilitado(d, "ckbNegociacaoMercadoFuturo"), c.futuro) << c.nome;
        // With approval required, SpeedButton11 is not compared here, so those rows make no
        // statement about it whatever their itens holds.
        if (!c.entrada.aprovacaoOrdemCompra) {
            EXPECT_EQ(habilitado(d, "SpeedButton11"), c.itens) << c.nome;
        }
    }
}

// One row of the approval lock. The three flags are inputs copied into EntradaBotoes, and the
// optionals are expectations for groups of controls that must move together.
struct CasoBloqueio {
    const char* nome;
    const char* situacao;
    bool aprovacao;
    bool bloqNegociacao;
    bool incluiLiberado;
    // In the AP, RE and FE rows with approval, datas equals bloqNegociacao, pagamento and
    // negociacao are its opposite, and inclui equals incluiLiberado. With bloqNegociacao true, for
    // instance, the dates are enabled while the payment grid and the negotiation controls are
    // locked.
    std::optional<bool> partes, pagamento, datas, negociacao, inclui;
};

// The PE row separates the matrix from the lock: inclui is expected true although incluiLiberado
// is false, so that flag counts in the locked situations but not for a pending order.
TEST(OrdemCompraDetalheBotoes, BloqueioDeAprovacao) {
    const CasoBloqueio casos[] = {
        // Approval required: the parties are locked; the payment terms follow the company's choice.
        {"AP, negociação livre", "AP", true, false, false, false, true, false, true, false},
        {"AP, negociação bloqueada", "AP", true, true, true, false, false, true, false, true},
        {"RE, negociação livre", "RE", true, false, true, false, true, false, true, true},
        {"FE, negociação bloqueada", "FE", true, true, false, false, false, true, false, false},
        // Pending orders and companies without approval keep the matrix alone.
        {"PE com aprovação", "PE", true, true, false, std::nullopt, true, std::nullopt, std::nullopt, true},
        {"AP sem aprovação", "AP", false, true, false, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt},
        {"CA com aprovação", "CA", true, true, false, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt},
    };
    for (const CasoBloqueio& c : casos) {
        // Starts without rights, so the user's permissions stay at their defaults and the three
        // flags set below are what varies between rows of the same situation.
        EntradaBotoes e = estado(c.situacao);
        e.aprovacaoOrdemCompra = c.aprovacao;
        e.bloqNegociacaoAprovada = c.bloqNegociacao;
        e.habilitaBotaoInclui = c.incluiLiberado;
        const DecisaoControles d = ativaBotoes(e);
        for (const char* parte : {"DBEdit1", "DBEdit2", "DBEdit3", "SpeedButton12", "SpeedButton9",
                                  "SpeedButton10", "DBEDT_ResponsavelAbate", "BTN_ResponsavelAbate"})
            EXPECT_EQ(habilitado(d, parte), c.partes) << c.nome << " " << parte;
        // The payment grid is decided through editavel, a map separate from habilitado, so the
        // habilitado helper cannot read it and the lookup is repeated here by hand.
        const auto grade = d.editavel.find(QStringLiteral("grd_FormaPagamento"));
        EXPECT_EQ(grade == d.editavel.end() ? std::nullopt : std::optional<bool>(*grade), c.pagamento)
            << c.nome;
        // The two payment buttons follow the grid when it has a decision. When pagamento is
        // nullopt nothing is asserted about them, so such a row does not prove that they are
        // untouched.
        if (c.pagamento) {
            EXPECT_EQ(habilitado(d, "SpeedButton15"), c.pagamento) << c.nome;
            EXPECT_EQ(habilitado(d, "SpeedButton16"), c.pagamento) << c.nome;
        }
        EXPECT_EQ(habilitado(d, "AdrockDBDateTimeEdit1"), c.datas) << c.nome;
        EXPECT_EQ(habilitado(d, "AdrockDBDateTimeEdit2"), c.datas) << c.nome;
        for (const char* n :
             {"cxDBRadioGroup1", "DBCheckBox2", "cxDBRadioGroupNegociacao", "DBEdit4", "b_moeda"})
            EXPECT_EQ(habilitado(d, n), c.negociacao) << c.nome << " " << n;
        EXPECT_EQ(habilitado(d, "SpeedButton6"), c.inclui) << c.nome;
    }
}

// Covers two conditions that depend on lots rather than on the situation alone: the release of the
// first lot and the state of the settlement.
TEST(OrdemCompraDetalheBotoes, LoteLiberadoEAcerto) {
    // The first lot released for invoicing locks the discount tables whatever the right.
    EntradaBotoes e = comDireitos(estado("PE"));
    // The pending order has the discount right and, in the matrix, enables these buttons even
    // without it, so the false expected below can come just from this flag.
    e.primeiroLoteLiberado = true;
    EXPECT_EQ(habilitado(ativaBotoes(e), "btnIncluirTabelaDesconto"), false);
    EXPECT_EQ(habilitado(ativaBotoes(e), "btnAlterarTabelaDesconto"), false);

    struct Caso {
        const char* nome;
        const char* situacao;
        bool gera, completos;
        // Two levels of absence: an empty optional means there is no settlement at all, while a
        // pair of false values is a settlement that exists without an invoice and is still open.
        // The first disables btnAcerto, the second enables it.
        std::optional<std::pair<bool, bool>> acerto; // entry invoice set, closed
        // nullopt means btnAcerto must not appear in the decision. That is expected without
        // invoicing, in AP, and in AC when the invoice is set but the settlement is not closed;
        // incomplete prices instead give an explicit false, even with the pair true and true.
        std::optional<bool> esperado;
    };
    const Caso casos[] = {
        {"sem geração de faturamento", "AC", false, false, std::nullopt, std::nullopt},
        {"preços incompletos", "AC", true, false, std::pair{true, true}, false},
        {"sem acerto", "AC", true, true, std::nullopt, false},
        {"AC, nota e encerrado", "AC", true, true, std::pair{true, true}, true},
        {"AC, nota sem encerrar", "AC", true, true, std::pair{true, false}, std::nullopt},
        {"AC, sem nota ainda", "AC", true, true, std::pair{false, false}, true},
        {"AP com acerto", "AP", true, true, std::pair{true, true}, std::nullopt},
    };
    for (const Caso& c : casos) {
        EntradaBotoes b = estado(c.situacao);
        b.geraFaturamento = c.gera;
        b.lotePrecosCompletos = c.completos;
        b.acerto = c.acerto;
        EXPECT_EQ(habilitado(ativaBotoes(b), "btnAcerto"), c.esperado) << c.nome;
    }
}

TEST(OrdemCompraDetalheAbertura, ConfiguracaoAusenteRecusaAntesDeAbrir) {
    // Both an unset variant and one holding a null string must count as a missing configuration,
    // so a check limited to an invalid QVariant would not be enough.
    for (const QVariant& v : {QVariant(), QVariant(QString())}) {
        EntradaAbertura e;
        e.geraFaturamento = v;
        const DecisaoAbertura d = abertura(e);
        // The refusal is built from the same message template with the parameter's name, so the
        // user can tell which configuration is missing.
        EXPECT_EQ(d.recusa, msg::ConfiguracaoAusente.arg(QStringLiteral("GERA_FATURAMENTO_ORDEM_COMPRA")));
        // A refused opening must not carry visibility decisions along, otherwise a caller could
        // apply part of a screen that is not going to open.
        EXPECT_TRUE(d.controles.visivel.isEmpty());
    }
    EntradaAbertura e;
    // The counterpart of the loop above: once a value is present there is no refusal, and the
    // value is handed on in the decision.
    e.geraFaturamento = 1;
    const DecisaoAbertura d = abertura(e);
    EXPECT_TRUE(d.recusa.isEmpty());
    EXPECT_EQ(d.geraFaturamento, 1);
}

TEST(OrdemCompraDetalheAbertura, PaginasEControlesPelosParametros) {
    struct Caso {
        const char* nome;
        // Changes a freshly made input, so a row names just the parameters it depends on and
        // nothing leaks from one row to the next.
        std::function<void(EntradaAbertura&)> ajusta;
        const char* controle;
        std::optional<bool> visivel;
    };
    // Rows come in contrasting groups. With both live weight parameters at 1, the order's page is
    // hidden and the lot's page shown. TabSheet12 has three outcomes: no permission value leaves
    // it untouched, 0 hides it and 1 shows it.
    const Caso casos[] = {
        {"peso vivo da ordem", [](EntradaAbertura& e) { e.visualizaNegociacaoPesoVivo = 1; }, "TabPesoVivo",
         true},
        {"peso vivo por lote esconde o da ordem",
         [](EntradaAbertura& e) { e.visualizaNegociacaoPesoVivo = e.negociacaoPesoVivoLote = 1; },
         "TabPesoVivo", false},
        {"peso vivo por lote",
         [](EntradaAbertura& e) { e.visualizaNegociacaoPesoVivo = e.negociacaoPesoVivoLote = 1; },
         "TabPesoVivoLote", true},
        {"sem peso vivo", [](EntradaAbertura&) {}, "TabPesoVivoLote", false},
        {"funcionário sem linha mantém os lotes", [](EntradaAbertura&) {}, "TabSheet12", std::nullopt},
        {"funcionário sem permissão", [](EntradaAbertura& e) { e.permissaoLotes = 0; }, "TabSheet12", false},
        {"funcionário com permissão", [](EntradaAbertura& e) { e.permissaoLotes = 1; }, "TabSheet12", true},
        {"validade", [](EntradaAbertura& e) { e.utilizaValidadeOc = 1; }, "DBTextValidade", true},
        {"ordem de recebimento", [](EntradaAbertura& e) { e.utilizaOrdemRecebimento = 1; },
         "pnlOrdemRecebimento", true},
        {"tabela de descontos", [](EntradaAbertura& e) { e.controleDesconto = 1; }, "tabTabelaDesconto",
         true},
        {"contas bancárias", [](EntradaAbertura&) {}, "tabContaBancaria", false},
        {"comprador", [](EntradaAbertura& e) { e.informarCompradorOc = 1; }, "Panel5", true},
        {"guia ICMS", [](EntradaAbertura& e) { e.informarGuiaRecolhimento = 1; }, "TbS_GuiaRecolhimentoICMS",
         true},
        {"contrato", [](EntradaAbertura& e) { e.utilizaContratoMp = 2; }, "TabSheet1", true},
        {"peso morto esconde o peso vivo do lote", [](EntradaAbertura& e) { e.pesoMorto = 1; },
         "TabSheetPesoVivo", false},
    };
    for (const Caso& c : casos) {
        EntradaAbertura e;
        // Zero is a configured value, unlike an unset one. Without this line the opening would be
        // refused with an empty visivel, and the rows that expect true or false would fail.
        e.geraFaturamento = 0;
        c.ajusta(e);
        const DecisaoAbertura d = abertura(e);
        const QString n = QString::fromLatin1(c.controle);
        // The key is tested before the value is read, since value would report a missing control
        // as hidden.
        EXPECT_EQ(d.controles.visivel.contains(n) ? std::optional<bool>(d.controles.visivel.value(n))
                                                  : std::nullopt,
                  c.visivel)
            << c.nome;
    }
    // Captions and the situation's description are checked outside the table, which compares
    // visibility alone. The same input is then changed and evaluated again to see the texts
    // switch.
    EntradaAbertura e;
    e.geraFaturamento = 0;
    e.situacao = QStringLiteral("AC");
    EXPECT_EQ(abertura(e).controles.texto.value(QStringLiteral("DBCheckBox4")),
              QStringLiteral("Desconto Livre"));
    EXPECT_EQ(abertura(e).descricaoSituacao, QStringLiteral("Calculado"));
    e.utilizaAliquotaDesconto = 1;
    e.programaBonus = 1;
    e.situacao = QStringLiteral("RE");
    EXPECT_EQ(abertura(e).controles.texto.value(QStringLiteral("DBCheckBox4")),
              QStringLiteral("Funrural Livre"));
    EXPECT_EQ(abertura(e).controles.texto.value(QStringLiteral("Label75")), QStringLiteral("Valor Bruto"));
    // RE yields no description, in contrast to AC, which gives "Calculado" above.
    EXPECT_TRUE(abertura(e).descricaoSituacao.isEmpty());
}

} // namespace
} // namespace erp::purchase_orders

namespace erp::purchase_orders {
namespace {

// Pins the net weight formula: the weight minus descontoPeso minus desconto percent of the full
// weight, then times the yield. For 1000, 10, 2 and 50 that is 1000 - 10 - 20 = 970, and half of
// it is 485. Taking the percentage after the 10 would give 485.1.
TEST(OrdemCompraDetalheFechamento, PesoLiquidoCorreto) {
    struct Caso {
        const char* nome;
        PesoLote linha;
        // nullopt when there is no weight, which differs from a net weight of zero. Missing
        // discounts count as zero and a missing yield leaves the weight whole.
        std::optional<double> esperado;
    };
    // Mind the order of the two discounts: the first is an amount of weight, the second a
    // percentage. carcaca is not a parameter and keeps its default.
    auto linha = [](std::optional<double> peso, std::optional<double> descontoPeso,
                    std::optional<double> desconto, std::optional<double> aproveitamento) {
        PesoLote p;
        p.peso = peso;
        p.descontoPeso = descontoPeso;
        p.desconto = desconto;
        p.aproveitamento = aproveitamento;
        return p;
    };
    const Caso casos[] = {
        {"sem peso não se calcula", linha(std::nullopt, 1, 2, 100), std::nullopt},
        {"descontos vazios contam zero", linha(1000, std::nullopt, std::nullopt, std::nullopt), 1000},
        {"descontos e aproveitamento", linha(1000, 10, 2, 50), 485},
        {"três casas", linha(333.3333, 0, 0, 90), 300},
        {"aproveitamento fracionado", linha(1000.5, 0.25, 1.5, 52.3), 515.282},
        {"carcaça já pesada após o rendimento",
         [&] {
             // The carcass flag must switch the yield off: the result stays at 970, where applying
             // 54 percent would give 523.8. The row is built in a lambda because the helper above
             // cannot set the flag.
             PesoLote p = linha(1000, 10, 2, 54);
             p.carcaca = true;
             return p;
         }(),
         970},
    };
    // The comparison is exact, so rounding to three decimals is part of the contract: 333.3333 at
    // 90 percent is 299.99997 and must come out as 300.
    for (const Caso& c : casos)
        EXPECT_EQ(pesoLiquidoCorreto(c.linha), c.esperado) << c.nome;
}

// Rows from three lots go in together, and the mismatches from lots 10 and 11 must both be found,
// so the search may not stop at one lot.
TEST(OrdemCompraDetalheFechamento, DivergentesDeTodosOsLotes) {
    // Discounts and the carcass flag stay at their defaults, so the right net weight of a row is
    // simply weight times yield: 800 at 90 percent is 720, which row 5 already holds, while row 2
    // should hold 900 and holds 1000.
    auto linha = [](double id, double lote, std::optional<double> peso, std::optional<double> liquido,
                    std::optional<double> aproveitamento) {
        PesoLote p;
        p.idLoteAbatePreco = id;
        p.idLoteAbate = lote;
        p.peso = peso;
        p.pesoLiquido = liquido;
        p.aproveitamento = aproveitamento;
        return p;
    };
    const std::vector<PesoLote> linhas = {
        linha(1, 10, 1000, 1000, std::nullopt), // right
        linha(2, 10, 1000, 1000, 90),           // yield not applied
        linha(3, 11, 500, std::nullopt, 100),   // never worked out
        linha(4, 11, std::nullopt, 7, 100),     // no weight: left alone
        linha(5, 12, 800, 720, 90),             // right with its yield
    };
    std::vector<double> ids;
    for (const PesoLote& p : pesosDivergentes(linhas))
        ids.push_back(p.idLoteAbatePreco);
    // Comparing whole vectors also fixes the order: divergent rows come back in the order they
    // went in.
    EXPECT_EQ(ids, (std::vector<double>{2, 3}));
}

} // namespace
} // namespace erp::purchase_orders

namespace erp::purchase_orders {
namespace {

// Derives a file name and an open decision from the stored text. Directories are dropped for both
// slash styles, the extension is matched without regard to case, and a name without an extension
// is not opened.
TEST(OrdemCompraDetalheCartao, SoDocumentoOuImagemSeAbre) {
    struct Caso {
        const char* guardado;
        // The name left after the path is removed. When nothing is left, as with "pasta/", a fixed
        // name takes its place and the card is not opened.
        const char* arquivo;
        bool abrir;
    };
    const Caso casos[] = {
        {"cartao.pdf", "cartao.pdf", true},
        {"C:\\Cartoes\\Joao\\CARTAO.JPG", "CARTAO.JPG", true},
        {"/tmp/assinatura.png", "assinatura.png", true},
        {"cartao.exe", "cartao.exe", false},
        {"..\\..\\Windows\\run.bat", "run.bat", false},
        {"sem_extensao", "sem_extensao", false},
        {"pasta/", "cartao_assinatura", false},
    };
    for (const Caso& c : casos) {
        const DestinoCartao d = destinoCartao(QString::fromUtf8(c.guardado));
        EXPECT_EQ(d.arquivo, QString::fromUtf8(c.arquivo)) << c.guardado;
        EXPECT_EQ(d.abrir, c.abrir) << c.guardado;
    }
}

// The conditions are ranked: a provenance that needs no check hides the panel even if a card
// exists, then a missing rancher, then a missing card, then an expired one. A card that passes
// them all is reported as attached.
TEST(OrdemCompraDetalheCartao, SituacaoDoPainel) {
    struct Caso {
        const char* nome;
        bool exige, pecuarista, existe;
        const char* vigencia;
        // Two separate answers: the panel may be visible while anexado is false, and an expired
        // card counts as not attached although existe is true.
        bool painel, anexado;
        const char* texto;
    };
    const Caso casos[] = {
        {"procedência sem conferência", false, true, true, "", false, false, ""},
        {"sem pecuarista", true, false, false, "", true, false, ""},
        {"sem cartão", true, true, false, "", true, false,
         "Cartão de Assinatura não Anexado no Cadastro de Pecuarista"},
        {"expirado", true, true, true, "01/02/2026", true, false,
         "Cartão de Assinatura Expirado em 01/02/2026"},
        {"anexado", true, true, true, "", true, true, "Cartão de Assinatura Anexado"},
    };
    for (const Caso& c : casos) {
        const SituacaoCartao s =
            situacaoCartao(c.exige, c.pecuarista, c.existe, QString::fromUtf8(c.vigencia));
        EXPECT_EQ(s.painel, c.painel) << c.nome;
        EXPECT_EQ(s.anexado, c.anexado) << c.nome;
        EXPECT_EQ(s.texto, QString::fromUtf8(c.texto)) << c.nome;
    }
}

} // namespace
} // namespace erp::purchase_orders

namespace erp::purchase_orders {
namespace {

// Tests the rate and the exemption flag from the same rancher data, because both functions read it
// but fall back differently.
TEST(OrdemCompraDetalheFunrural, AliquotaEIsencao) {
    struct Caso {
        const char* nome;
        // The letter F has two meanings by position: second it is a natural person, third it
        // selects the rancher's own rate. So {1, "J", "F", 3} is a company with its own rate and
        // gives 3.
        FunruralPecuarista p;
        // Passed just to funruralLivre. Both rows with false expect nullopt for the exemption, so
        // there the flag is left alone.
        bool mudou;
        std::optional<double> aliquota;
        std::optional<int> livre;
    };
    const Caso casos[] = {
        {"não destaca", {0, "F", "R", 3}, true, std::nullopt, 0},
        {"pessoa física, taxa da empresa", {1, "F", "R", 3}, true, 1.5, 0},
        {"pessoa jurídica, taxa da empresa", {1, "J", "R", 3}, true, 2.05, 1},
        {"taxa própria", {1, "J", "F", 3}, false, 3, std::nullopt},
        {"incidência desconhecida", {1, "F", "X", 3}, false, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        // The company's rates go in as natural person first, legal person second: F with R picks
        // 1.5 and J with R picks 2.05. An unknown incidence gives no rate rather than zero.
        EXPECT_EQ(aliquotaFunrural(c.p, 1.5, 2.05), c.aliquota) << c.nome;
        EXPECT_EQ(funruralLivre(c.p, c.mudou), c.livre) << c.nome;
    }
}

} // namespace
} // namespace erp::purchase_orders

namespace erp::purchase_orders {
namespace {

// Covers the lock applied on showing, which is stricter than ativaBotoes: a cancelled order is
// locked here but left alone there, and a received order with free negotiation loses the editable
// payment grid.
TEST(OrdemCompraDetalheBotoes, BloqueioAoMostrar) {
    struct Caso {
        const char* nome;
        const char* situacao;
        bool aprovacao, bloqNegociacao, loteComAcerto;
        // pagamentoBotoes is false when the negotiation is blocked or a lot is settled, and
        // otherwise the buttons are not mentioned. A settled lot changes no other expectation:
        // compare the two RE rows.
        std::optional<bool> partes, pagamentoBotoes, datas, negociacao;
    };
    const Caso casos[] = {
        {"pendente", "PE", true, false, false, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"sem aprovação", "AP", false, false, false, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"cancelada", "CA", true, false, false, false, std::nullopt, false, true},
        {"recebida sem acerto", "RE", true, false, false, false, std::nullopt, false, true},
        {"recebida com lote acertado", "RE", true, false, true, false, false, false, true},
        {"aprovada, negociação bloqueada", "AP", true, true, false, false, false, true, false},
    };
    for (const Caso& c : casos) {
        EntradaBotoes e;
        e.situacao = QString::fromLatin1(c.situacao);
        e.aprovacaoOrdemCompra = c.aprovacao;
        e.bloqNegociacaoAprovada = c.bloqNegociacao;
        const DecisaoControles d = bloqueioAoMostrar(e, c.loteComAcerto);
        // This control is decided in every row, unlike the others: false under the lock and true
        // without it, so an order that is not locked gets it enabled again.
        EXPECT_EQ(habilitado(d, "AdrockDBRadioGroup1"), c.partes ? std::optional<bool>(false) : true)
            << c.nome;
        for (const char* n : {"DBEdit1", "DBEdit2", "DBEdit3", "b_transportadora", "BTN_ResponsavelAbate"})
            EXPECT_EQ(habilitado(d, n), c.partes) << c.nome << " " << n;
        EXPECT_EQ(habilitado(d, "SpeedButton15"), c.pagamentoBotoes) << c.nome;
        EXPECT_EQ(habilitado(d, "AdrockDBDateTimeEdit1"), c.datas) << c.nome;
        EXPECT_EQ(habilitado(d, "cxDBRadioGroupNegociacao"), c.negociacao) << c.nome;
        if (c.partes) {
            // The fallback of true makes a missing entry fail, so the grid must be locked
            // explicitly.
            EXPECT_EQ(d.editavel.value(QStringLiteral("grd_FormaPagamento"), true), false) << c.nome;
            EXPECT_EQ(d.editavel.value(QStringLiteral("DBEdit6"), true), false) << c.nome;
        }
    }
}

} // namespace
} // namespace erp::purchase_orders

namespace erp::purchase_orders {
namespace {

// Figures are per head where the name ends in Cb. For 900 at origin, 880 on the scale and two
// head, the travel loss is (900 - 880) / 2 = 10, and the shortfall against the agreed yield is
// (900 * 52% - 425) / 2 = 21.5.
TEST(OrdemCompraDetalhePesoVivo, Figuras) {
    struct Caso {
        const char* nome;
        double origem, rendimento, balancao, abate;
        int cabecas;
        // Without an origin weight the real yield is 0 instead of a division by zero, and the
        // losses turn negative: (0 - 880) / 2 = -440. With no head and no slaughter weight the
        // scale figure is zero too, although 880 was passed in.
        PesoVivo esperado;
    };
    // The last row shows the rounding. The loss of 9.5 over three head becomes 3.17, and 6.67
    // comes from a yield taken as 52, (520 - 500) / 3; with 51.5 it would be 5.
    const Caso casos[] = {
        {"duas cabeças", 900, 52, 880, 425, 2, {425.0 / 900 * 100, 880, 10, 21.5}},
        {"sem peso de origem", 0, 52, 880, 425, 2, {0, 880, -440, -212.5}},
        {"sem pesagens", 900, 52, 880, 0, 0, {0, 0, 0, 0}},
        {"arredondamentos", 1000, 51.5, 990.5, 500, 3, {50, 990.5, 3.17, 6.67}},
    };
    for (const Caso& c : casos) {
        const PesoVivo r = negociacaoPesoVivo(c.origem, c.rendimento, c.balancao, c.abate, c.cabecas);
        // The real yield is expected unrounded, hence the expression 425.0 / 900 * 100 in the
        // table and a comparison that tolerates just the last bits of a double.
        EXPECT_DOUBLE_EQ(r.rendimentoReal, c.esperado.rendimentoReal) << c.nome;
        EXPECT_DOUBLE_EQ(r.pesoLiquidoBalancao, c.esperado.pesoLiquidoBalancao) << c.nome;
        EXPECT_DOUBLE_EQ(r.quebraPesoViagemCb, c.esperado.quebraPesoViagemCb) << c.nome;
        EXPECT_DOUBLE_EQ(r.quebraSobraCb, c.esperado.quebraSobraCb) << c.nome;
    }
}

} // namespace
} // namespace erp::purchase_orders
