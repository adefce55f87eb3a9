// PIX keys: the keystroke filter with the phone's country prefix, the longest key by type, the checks on
// leaving the key with their texts, upper case, and what a change of type does per bank.
#include <gtest/gtest.h>

#include "payment_modalities/pix/ChavePix.h"

using namespace erp::payment_modalities;

namespace {

QString u(const char* t) {
    return QString::fromUtf8(t);
}

// Types `teclas` into an empty key field of type `tipo`, as the field would take them.
QString digita(int tipo, const QString& teclas) {
    QString texto;
    for (QChar k : teclas) {
        TeclaChave r = filtraTeclaChave(tipo, texto, k);
        if (!r.aceita) continue;
        texto = r.texto;
        if (k == QChar(8))
            texto.chop(1);
        else
            texto.insert(r.cursor, k);
    }
    return texto;
}

} // namespace

TEST(ChavePix, KeystrokeFilterAndPhonePrefix) {
    struct Caso {
        int tipo;
        const char* teclas;
        const char* campo;
    } casos[] = {
        {0, "649", "+55649"},                 // the first digit lands after +55
        {0, "6a4b9", "+55649"},               // letters ignored
        {0, "64\b", "+556"},                  // Backspace accepted
        {0, "+64", "+5564"},                  // the plus sign is not a digit
        {2, "123.456.789-09", "12345678909"}, // dots and dashes cannot be typed
        {2, "11a22", "1122"},
        {1, "Joao@Fazenda.com", "Joao@Fazenda.com"},
        {3, "abc-123", "abc-123"},
        {4, "x y", "x y"},
    };
    for (const auto& c : casos) {
        QString teclas = u(c.teclas);
        teclas.replace(QLatin1Char('\b'), QChar(8));
        EXPECT_EQ(digita(c.tipo, teclas), u(c.campo)) << c.teclas;
    }
}

TEST(ChavePix, LengthByTypeAndItauEmptiesTheKey) {
    const int tamanhos[] = {14, 77, 14, 40, 40};
    for (int tipo = 0; tipo < 5; ++tipo)
        EXPECT_EQ(tamanhoMaximoChave(tipo), tamanhos[tipo]) << tipo;
    for (int banco : {341, 237, 637, 41}) {
        TipoChaveMudou m = tipoChaveMudou(banco, 2);
        EXPECT_EQ(m.tamanhoMaximo, 14);
        EXPECT_EQ(m.limpaChave, banco == 341) << banco;
    }
}

TEST(ChavePix, LeavingTheKeyChecksItsTypeAndUpperCasesIt) {
    const QString email = u("O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.");
    const QString cpf = u("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.");
    struct Caso {
        int tipo;
        const char* chave;
        const char* depois; // nullptr: refused, key unchanged
        const QString* texto;
    } casos[] = {
        {1, "joao.fazenda.com", nullptr, &email},
        {1, "joao@fazenda.com", "JOAO@FAZENDA.COM", nullptr},
        {2, "1234567890", nullptr, &cpf},
        {2, "12345678909", "12345678909", nullptr},
        {2, "123.456.789-09", "123.456.789-09", nullptr}, // a pasted formatted CPF is 14 long
        {2, "11222333000181", "11222333000181", nullptr},
        {3, "123e4567-e89b-12d3-a456-426614174000", "123E4567-E89B-12D3-A456-426614174000", nullptr},
        {0, "+5564999", "+5564999", nullptr},
        {1, "", "", nullptr},
        {2, "   ", "   ", nullptr},
    };
    for (const auto& c : casos) {
        QString chave = u(c.chave);
        Resposta r = saiChavePix(c.tipo, chave);
        EXPECT_EQ(r.recusada, c.depois == nullptr) << c.chave;
        EXPECT_EQ(chave, c.depois ? u(c.depois) : u(c.chave)) << c.chave;
        if (c.texto) {
            ASSERT_EQ(r.mensagens.size(), 1u);
            EXPECT_EQ(r.mensagens.front().tipo, Mensagem::Tipo::Erro);
            EXPECT_EQ(r.mensagens.front().texto, *c.texto);
        } else {
            EXPECT_TRUE(r.mensagens.empty());
        }
    }
}

TEST(ChavePix, BanrisulBankDataUnlocksTheAccount) {
    EXPECT_TRUE(contaBanrisulEditavel(true, 4));
    EXPECT_TRUE(contaBanrisulEditavel(true, -1));
    EXPECT_TRUE(contaBanrisulEditavel(false, 0));
    for (int tipo = 0; tipo < 4; ++tipo)
        EXPECT_FALSE(contaBanrisulEditavel(true, tipo)) << tipo;
}
