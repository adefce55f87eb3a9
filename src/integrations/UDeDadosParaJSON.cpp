/*
 * Turns literal rows of names into constant maps that pair database columns with JSON field names.
 * Each table below is one call of mapa, which copies its rows in order and gives every entry a
 * mapping object of its own. The maps are built from top to bottom during static initialization,
 * so a global in another source file must not count on them in its own constructor. The header has
 * to be included here: its extern declarations give these const objects external linkage, without
 * which other source files could not link to them.
 */
#include "integrations/UDeDadosParaJSON.h"

namespace {

// One row of a table as typed below: plain pointers and a kind, so that nested braces are enough
// to write it. It is needed because the elements of an initializer_list are const and can only be
// copied, while a TMapaJSON entry holds a unique_ptr, which can't be. Rows are filled by position
// and the first three members share one type, so two swapped names still compile.
struct Linha {
    // Becomes the first half of the pair. It need not be unique or filled: kTituloBoleto has many
    // rows with an empty key, and kAbateOrdem has five with a single blank, from faz_num_lar_lau
    // to dt_alteracao_escala. A search for the blank key that stops at its first match reaches
    // faz_num_lar_lau and none of the other four, so such rows have to be reached by walking the
    // map.
    const char* chave;
    // Becomes NomeColunaDataSet. In these tables it either repeats chave or is empty: the rows of
    // kCedenteBoleto, kContaBoleto and kConvenioBoleto have a key but no column, so code that
    // reads a dataset by this name must allow for that. The blank rows of kAbateOrdem hold one
    // space here, for which isEmpty() is false; only a test on the trimmed text catches both
    // forms.
    const char* coluna;
    // Becomes NomeColunaAPI, the member name in the outside JSON. JSON names are case sensitive,
    // so keep the letters as they stand, such as titulocodprotesto beside TituloPrazoProtesto. The
    // name depends on the table, not on the column alone: SEQUENCIA maps to nr_escala_abate in
    // kAbateOrdem but to in_nr_sequencial in kPesoCarcaca. It is empty throughout kCedenteBoleto,
    // kContaBoleto and kConvenioBoleto, where only chave carries a name.
    const char* api;
    // The kind belongs to the row and isn't derived from the column: SEQUENCIA is tpString in
    // kAbateOrdem and tpInteger in kPesoCarcaca, and the title's dates are tpString while the
    // slaughter dates are tpDate. A change in one table therefore leaves the others as they were.
    // A row that omits this member still compiles: it is then set to zero, which is tpString, the
    // first enumerator.
    TJSONTipoCampo tipo;
};

// Builds one map and hands it over by value. The names are copied into QStrings, so nothing in the
// result points back to the rows, which are gone once the initializer ends. No row is checked,
// merged, sorted or skipped: the three rows of kNotaProdutor give three entries at indexes 0 to 2,
// with CHAVE_ACESSO first.
TMapaJSON mapa(std::initializer_list<Linha> linhas) {
    // A vector and not a keyed container, because keys repeat: in a std::map the many empty keys
    // of kTituloBoleto would collapse into one entry and the other API names would be lost. The
    // row order is kept, and finding a key means walking the entries.
    TMapaJSON m;
    // One allocation is enough, as the row count is known: kPesoCarcaca reserves 4 places for its
    // 4 rows. Only speed depends on this; if the vector had to grow, the pairs would move but the
    // mapping objects, being on the heap, would stay where they are.
    m.reserve(linhas.size());
    // Each pass adds one pair, made of the key and a fresh TDeDadosParaJSON. For the NUMERO_CAR
    // row of kAbateOrdem the key is NUMERO_CAR, and the mapping holds column NUMERO_CAR, API name
    // faz_num_car and kind tpString. An empty literal gives an empty QString, not a missing entry,
    // and two rows with the same names would still get two separate objects.
    for (const Linha& l : linhas)
        m.emplace_back(QString::fromUtf8(l.chave),
                       std::make_unique<TDeDadosParaJSON>(QString::fromUtf8(l.coluna),
                                                          QString::fromUtf8(l.api), l.tipo));
    // The vector can't be copied, since its unique_ptr members can't; it is moved out or built in
    // place, and either way the mapping objects keep their addresses. The caller stores it as
    // const, which fixes the list and its keys but not the objects behind the pointers: the
    // setters of TDeDadosParaJSON still compile through a const map. Leaving the mappings
    // unchanged after loading is thus a rule for callers, as a change would reach everyone who
    // uses that map.
    return m;
}

} // namespace

// The title, its payer and the beneficiary's account
const TMapaJSON kTituloBoleto = mapa({
    {"LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", "TituloLocalPagamento", TJSONTipoCampo::tpString},
    {"CONTA_CORRENTE_DEFAULT", "CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", TJSONTipoCampo::tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV",
     TJSONTipoCampo::tpString},
    {"ID_ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", TJSONTipoCampo::tpString},
    {"CODIGO_BANCO", "CODIGO_BANCO", "CedenteContaCodigoBanco", TJSONTipoCampo::tpString},
    {"CNPJ_CLIENTE", "CNPJ_CLIENTE", "SacadoCPFCNPJ", TJSONTipoCampo::tpString},
    {"EMAIL_FINANCEIRO", "EMAIL_FINANCEIRO", "SacadoEmail", TJSONTipoCampo::tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero",
     TJSONTipoCampo::tpString},
    {"BAIRRO", "BAIRRO", "SacadoEnderecoBairro", TJSONTipoCampo::tpString},
    {"CEP", "CEP", "SacadoEnderecoCep", TJSONTipoCampo::tpString},
    {"CIDADE", "CIDADE", "SacadoEnderecoCidade", TJSONTipoCampo::tpString},
    {"COMPLEMENTO_CEDENTE", "COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", TJSONTipoCampo::tpString},
    {"ENDERECO", "ENDERECO", "SacadoEnderecoLogradouro", TJSONTipoCampo::tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", "SacadoEnderecoPais", TJSONTipoCampo::tpString},
    {"UF", "UF", "SacadoEnderecoUf", TJSONTipoCampo::tpString},
    {"NOME_CLIENTE", "NOME_CLIENTE", "SacadoNome", TJSONTipoCampo::tpString},
    {"SacadoTelefone", "SacadoTelefone", "SacadoTelefone", TJSONTipoCampo::tpString},
    {"SacadoCelular", "SacadoCelular", "SacadoCelular", TJSONTipoCampo::tpString},
    {"DATA_EMISSAO", "DATA_EMISSAO", "TituloDataEmissao", TJSONTipoCampo::tpString},
    {"DATA_VENCIMENTO", "DATA_VENCIMENTO", "TituloDataVencimento", TJSONTipoCampo::tpString},
    {"NUMERO_TITULO_BANCO", "NUMERO_TITULO_BANCO", "TituloNossoNumero", TJSONTipoCampo::tpString},
    {"NUMERO_TITULO", "NUMERO_TITULO", "TituloNumeroDocumento", TJSONTipoCampo::tpString},
    {"VALOR", "VALOR", "TituloValor", TJSONTipoCampo::tpMoney},
    {"ACEITE_COBRANCA", "ACEITE_COBRANCA", "TituloAceite", TJSONTipoCampo::tpString},
    {"TituloDocEspecie", "TituloDocEspecie", "TituloDocEspecie", TJSONTipoCampo::tpString},
    {"", "", "TituloCodDesconto", TJSONTipoCampo::tpString},
    {"DATA_DESCONTO", "DATA_DESCONTO", "TituloDataDesconto", TJSONTipoCampo::tpString},
    {"DESCONTO", "DESCONTO", "TituloValorDescontoTaxa", TJSONTipoCampo::tpString},
    {"", "", "TituloCodDesconto2", TJSONTipoCampo::tpString},
    {"", "", "TituloDataDesconto2", TJSONTipoCampo::tpString},
    {"", "", "TituloValorDescontoTaxa2", TJSONTipoCampo::tpString},
    {"", "", "TituloCodigoJuros", TJSONTipoCampo::tpString},
    {"", "", "TituloDataJuros", TJSONTipoCampo::tpString},
    {"", "", "TituloValorJuros", TJSONTipoCampo::tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", "TituloCodigoMulta", TJSONTipoCampo::tpString},
    {"TituloDataMulta", "TituloDataMulta", "TituloDataMulta", TJSONTipoCampo::tpString},
    {"MULTA", "MULTA", "TituloValorMultaTaxa", TJSONTipoCampo::tpString},
    {"CODIGO_PROTESTO", "CODIGO_PROTESTO", "titulocodprotesto", TJSONTipoCampo::tpString},
    {"DIAS_PROTESTO", "DIAS_PROTESTO", "TituloPrazoProtesto", TJSONTipoCampo::tpString},
    {"", "", "TituloCodBaixaDevolucao", TJSONTipoCampo::tpString},
    {"", "", "TituloPrazoBaixa", TJSONTipoCampo::tpString},
    {"", "", "TituloSacadorAvalista", TJSONTipoCampo::tpString},
    {"", "", "TituloSacadorAvalistaEndereco", TJSONTipoCampo::tpString},
    {"", "", "TituloSacadorAvalistaCidade", TJSONTipoCampo::tpString},
    {"", "", "TituloSacadorAvalistaCEP", TJSONTipoCampo::tpString},
    {"", "", "TituloSacadorAvalistaUF", TJSONTipoCampo::tpString},
    {"", "", "TituloInscricaoSacadorAvalista", TJSONTipoCampo::tpString},
    {"", "", "TituloEmissaoBoleto", TJSONTipoCampo::tpString},
    {"", "", "TituloCategoria", TJSONTipoCampo::tpString},
    {"", "", "TituloPostagemBoleto", TJSONTipoCampo::tpString},
    {"", "", "TituloCodEmissaoBloqueto", TJSONTipoCampo::tpString},
    {"", "", "TituloOutrosAcrescimos", TJSONTipoCampo::tpString},
    {"", "", "TituloInformacoesAdicionais", TJSONTipoCampo::tpString},
    {"", "", "TituloInstrucoes", TJSONTipoCampo::tpString},
    {"", "", "TituloParcela", TJSONTipoCampo::tpString},
    {"", "", "TituloVariacaoCarteira", TJSONTipoCampo::tpString},
    {"", "", "TituloCodigoReferencia", TJSONTipoCampo::tpString},
    {"", "", "TituloTipoCobranca", TJSONTipoCampo::tpString},
    {"hibrido", "hibrido", "hibrido", TJSONTipoCampo::tpBoolean},
});

// The print type
const TMapaJSON kTipoImpressaoBoleto = mapa({
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", TJSONTipoCampo::tpInteger},
});

// The beneficiary
const TMapaJSON kCedenteBoleto = mapa({
    {"CedenteRazaoSocial", "", "", TJSONTipoCampo::tpString},
    {"CedenteNomeFantasia", "", "", TJSONTipoCampo::tpString},
    {"CedenteCPFCNPJ", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoLogradouro", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoNumero", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoComplemento", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoBairro", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoCEP", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoCidadeIBGE", "", "", TJSONTipoCampo::tpString},
    {"CedenteTelefone", "", "", TJSONTipoCampo::tpString},
    {"CedenteEmail", "", "", TJSONTipoCampo::tpString},
});

// The account
const TMapaJSON kContaBoleto = mapa({
    {"ContaCodigoBanco", "", "", TJSONTipoCampo::tpString},
    {"ContaAgencia", "", "", TJSONTipoCampo::tpString},
    {"ContaAgenciaDV", "", "", TJSONTipoCampo::tpString},
    {"ContaNumero", "", "", TJSONTipoCampo::tpString},
    {"ContaNumeroDV", "", "", TJSONTipoCampo::tpString},
    {"ContaTipo", "", "", TJSONTipoCampo::tpString},
    {"ContaCodigoBeneficiario", "", "", TJSONTipoCampo::tpString},
    {"ContaCodigoEmpresa", "", "", TJSONTipoCampo::tpString},
    {"ContaValidacaoAtiva", "", "", TJSONTipoCampo::tpBoolean},
    {"ContaImpressaoAtualizada", "", "", TJSONTipoCampo::tpBoolean},
});

// The bank agreement
const TMapaJSON kConvenioBoleto = mapa({
    {"ConvenioNumero", "", "", TJSONTipoCampo::tpString},
    {"ConvenioDescricao", "", "", TJSONTipoCampo::tpString},
    {"ConvenioCarteira", "", "", TJSONTipoCampo::tpString},
    {"ConvenioEspecie", "", "", TJSONTipoCampo::tpString},
    {"ConvenioPadraoCNAB", "", "", TJSONTipoCampo::tpString},
    {"ConvenioReiniciarDiariamente", "", "", TJSONTipoCampo::tpBoolean},
    {"ConvenioNumeroRemessa", "", "", TJSONTipoCampo::tpString},
    {"ConvenioUtilizaVan", "", "", TJSONTipoCampo::tpBoolean},
    {"Conta", "", "", TJSONTipoCampo::tpInteger},
    {"ConvenioDensidaDeRemessa", "", "", TJSONTipoCampo::tpInteger},
    {"ConvenioApiId", "", "", TJSONTipoCampo::tpString},
    {"ConvenioApiKey", "", "", TJSONTipoCampo::tpString},
    {"ConvenioApiSecret", "", "", TJSONTipoCampo::tpString},
    {"ConvenioEstacao", "", "", TJSONTipoCampo::tpString},
    {"ConvenioNossoNumeroBanco", "", "", TJSONTipoCampo::tpBoolean},
});

// The slaughter of an order
const TMapaJSON kAbateOrdem = mapa({
    {"NUMERO_ORDEM_PRODUCAO", "NUMERO_ORDEM_PRODUCAO", "nr_op", TJSONTipoCampo::tpString},
    {"DATA_ABATE", "DATA_ABATE", "dt_abate", TJSONTipoCampo::tpDate},
    {"CNPJ_FRIGORIFICO", "CNPJ_FRIGORIFICO", "cnpj_emp_destino", TJSONTipoCampo::tpString},
    {"PROPRIEDADE_RURAL", "PROPRIEDADE_RURAL", "faz_nome", TJSONTipoCampo::tpString},
    {"NUMERO_CAR", "NUMERO_CAR", "faz_num_car", TJSONTipoCampo::tpString},
    {"INCRA", "INCRA", "faz_num_incra", TJSONTipoCampo::tpString},
    {" ", " ", "faz_num_lar_lau", TJSONTipoCampo::tpString},
    {" ", " ", "faz_num_licenca_ambiental", TJSONTipoCampo::tpString},
    {" ", " ", "faz_num_licenca_operacao", TJSONTipoCampo::tpString},
    {"NIRF", "NIRF", "faz_num_nirf", TJSONTipoCampo::tpString},
    {" ", " ", "faz_num_sisbov", TJSONTipoCampo::tpString},
    {"PROPRIEDADE_ENDERECO", "PROPRIEDADE_ENDERECO", "faz_endereco", TJSONTipoCampo::tpString},
    {"PROPRIEDADE_CIDADE", "PROPRIEDADE_CIDADE", "faz_cidade", TJSONTipoCampo::tpString},
    {"PROPRIEDADE_ESTADO", "PROPRIEDADE_ESTADO", "faz_estado", TJSONTipoCampo::tpString},
    {"PROPRIEDADE_CEP", "PROPRIEDADE_CEP", "faz_cep", TJSONTipoCampo::tpString},
    {"ID_LOTE_ECOTRACE", "ID_LOTE_ECOTRACE", "nr_lote_abate", TJSONTipoCampo::tpString},
    {"SEQUENCIA", "SEQUENCIA", "nr_escala_abate", TJSONTipoCampo::tpString},
    {"SEQUENCIA_INICIAL_LOTE", "SEQUENCIA_INICIAL_LOTE", "nr_seq_abate", TJSONTipoCampo::tpString},
    {"CURRAIS", "CURRAIS", "nr_currais", TJSONTipoCampo::tpString},
    {"SIGLA", "SIGLA", "mercado", TJSONTipoCampo::tpString},
    {"QUANTIDADE", "QUANTIDADE", "qtde", TJSONTipoCampo::tpInteger},
    {"ESPECIE", "ESPECIE", "tipo_animal", TJSONTipoCampo::tpString},
    {"GTAS", "GTAS", "gtas", TJSONTipoCampo::tpString},
    {"NOME_PRODUTOR", "NOME_PRODUTOR", "prod_nome_razaosocial", TJSONTipoCampo::tpString},
    {"CNPJ_PROPRIEDADE", "CNPJ_PROPRIEDADE", "prod_cpf_cnpj", TJSONTipoCampo::tpString},
    {"INSCRICAO_PRODUTOR", "INSCRICAO_PRODUTOR", "prod_num_ie", TJSONTipoCampo::tpString},
    {"NUMERO_RG", "NUMERO_RG", "prod_rg", TJSONTipoCampo::tpString},
    {"RG_ORGAO_EMISSOR", "RG_ORGAO_EMISSOR", "prod_rg_orgaoemissor", TJSONTipoCampo::tpString},
    {"DATA_NASCIMENTO_FORNECEDOR", "DATA_NASCIMENTO_FORNECEDOR", "prod_dt_nascimento",
     TJSONTipoCampo::tpDate},
    {"ENDERECO", "ENDERECO", "prod_endereco", TJSONTipoCampo::tpString},
    {"CIDADE", "CIDADE", "prod_cidade", TJSONTipoCampo::tpString},
    {"UF", "UF", "prod_estado", TJSONTipoCampo::tpString},
    {"CEP", "CEP", "prod_cep", TJSONTipoCampo::tpString},
    {"E_MAIL", "E_MAIL", "prod_email", TJSONTipoCampo::tpString},
    {" ", " ", "dt_alteracao_escala", TJSONTipoCampo::tpDate},
    {"NUMERO_MONITORAMENTO_TAC", "NUMERO_MONITORAMENTO_TAC", "id_monitoramento", TJSONTipoCampo::tpString},
});

// The producer's invoice
const TMapaJSON kNotaProdutor = mapa({
    {"CHAVE_ACESSO", "CHAVE_ACESSO", "chave", TJSONTipoCampo::tpString},
    {"NUMERO_NOTA_FISCAL_PRODUTOR", "NUMERO_NOTA_FISCAL_PRODUTOR", "numero", TJSONTipoCampo::tpString},
    {"SERIE", "SERIE", "serie", TJSONTipoCampo::tpString},
});

// The data of one carcass
const TMapaJSON kCarcaca = mapa({
    {"id_acabamento", "id_acabamento", "in_id_acabamento", TJSONTipoCampo::tpInteger},
    {"id_conformacao", "id_conformacao", "in_id_conformacao", TJSONTipoCampo::tpInteger},
    {"id_contusao", "id_contusao", "in_flag_contusao", TJSONTipoCampo::tpInteger},
    {"data_abate", "data_abate", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"id_destino_abate", "id_destino_abate", "in_id_destino_abate", TJSONTipoCampo::tpInteger},
    {"id_destino_mercado", "id_destino_mercado", "in_id_destino_mercado", TJSONTipoCampo::tpNumeric},
    {"st_genero_animal", "st_genero_animal", "in_st_genero_animal", TJSONTipoCampo::tpString},
    {"st_forn_cpf_cnpj", "st_forn_cpf_cnpj", "in_st_forn_cpf_cnpj", TJSONTipoCampo::tpString},
    {"id_escala_abate", "id_escala_abate", "in_nr_escala_abate", TJSONTipoCampo::tpInteger},
    {"id_empresa_abate", "id_empresa_abate", "in_id_empresa_abate", TJSONTipoCampo::tpString},
    {"st_forn_ie", "st_forn_ie", "in_st_forn_ie", TJSONTipoCampo::tpString},
    {"id_status_integracao", "id_status_integracao", "in_id_status_integracao", TJSONTipoCampo::tpInteger},
    {"nr_banda", "nr_banda", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"id_maturidade", "id_maturidade", "in_id_maturidade", TJSONTipoCampo::tpInteger},
    {"nr_lote_abate", "nr_lote_abate", "in_nr_lote_abate", TJSONTipoCampo::tpString},
    {"id_raca", "id_raca", "in_id_raca", TJSONTipoCampo::tpInteger},
    {"nr_sequencial", "nr_sequencial", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"nr_sequencial_final", "nr_sequencial_final", "in_nr_sequencial_final", TJSONTipoCampo::tpInteger},
    {"st_sisbov", "st_sisbov", "in_st_sisbov", TJSONTipoCampo::tpString},
    {"st_chip", "st_chip", "in_st_chip", TJSONTipoCampo::tpString},
    {"peso", "peso", "in_peso", TJSONTipoCampo::tpNumeric},
    {"in_dif", "in_dif", "in_dif", TJSONTipoCampo::tpString},
    {"cod_barra_ind", "cod_barra_ind", "in_cod_barra_ind", TJSONTipoCampo::tpString},
});

// Carcass weight with lot
const TMapaJSON kPesoCarcacaLote = mapa({
    {"DATA_ABATE", "DATA_ABATE", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"SEQUENCIA", "SEQUENCIA", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"CARCACA", "CARCACA", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"PESO", "PESO", "in_peso", TJSONTipoCampo::tpNumeric},
    {"ID_LOTE_ECOTRACE", "ID_LOTE_ECOTRACE", "in_nr_lote_abate", TJSONTipoCampo::tpString},
});

// Carcass weight
const TMapaJSON kPesoCarcaca = mapa({
    {"DATA_ABATE", "DATA_ABATE", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"SEQUENCIA", "SEQUENCIA", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"CARCACA", "CARCACA", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"PESO", "PESO", "in_peso", TJSONTipoCampo::tpNumeric},
});

// Carcass with lot
const TMapaJSON kCarcacaLote = mapa({
    {"DATA_ABATE", "DATA_ABATE", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"SEQUENCIA", "SEQUENCIA", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"CARCACA", "CARCACA", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"ID_LOTE_ECOTRACE", "ID_LOTE_ECOTRACE", "in_nr_lote_abate", TJSONTipoCampo::tpString},
});

// The lot of a supplier
const TMapaJSON kLoteFornecedor = mapa({
    {"data_abate", "data_abate", "v_dt_abate", TJSONTipoCampo::tpDate},
    {"st_forn_cpf_cnpj", "st_forn_cpf_cnpj", "v_forn_cpf_cnpj", TJSONTipoCampo::tpString},
    {"st_forn_ie", "st_forn_ie", "v_forn_ie", TJSONTipoCampo::tpString},
    {"forn_nfs", "forn_nfs", "v_forn_nfes", TJSONTipoCampo::tpString},
    {"nr_lote_abate", "nr_lote_abate", "v_nr_lote_abate", TJSONTipoCampo::tpString},
    {"nr_sequencial", "nr_sequencial", "v_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"nr_sequencial_final", "nr_sequencial_final", "v_nr_sequencial_final", TJSONTipoCampo::tpInteger},
    {"id_escala_abate", "id_escala_abate", "v_nr_escala_abate", TJSONTipoCampo::tpInteger},
});

// The side of a carcass
const TMapaJSON kLadoCarcaca = mapa({
    {"dt_abate", "dt_abate", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"nr_sequencial", "nr_sequencial", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"nr_lote_abate", "nr_lote_abate", "in_nr_lote_abate", TJSONTipoCampo::tpString},
    {"nr_lado", "nr_lado", "in_nr_lado", TJSONTipoCampo::tpInteger},
});
