-- VANTO_VEN: sales.

CREATE TABLE vanto_ven.parametros (
    codigo_empresa          NUMBER(4)     NOT NULL PRIMARY KEY,
    serie_nota_fiscal       VARCHAR2(3)   DEFAULT '1',
    aliquota_icms_interna   NUMBER(5,2)   DEFAULT 17,
    aliquota_icms_interestadual NUMBER(5,2) DEFAULT 12,
    dias_vencimento         NUMBER(3)     DEFAULT 28
);

-- The Agregar code table; the database assigns id_produto_agregar on insert.
CREATE TABLE vanto_ven.produto_agregar (
    id_produto_agregar  INTEGER       PRIMARY KEY,
    codigo_agregar      NUMBER(9),
    descricao           VARCHAR2(100),
    especie             VARCHAR2(40),
    tipo                VARCHAR2(40),
    aliquota            NUMBER(5,2),
    sexo                VARCHAR2(20),
    pauta               NUMBER(15,2)
);
CREATE INDEX vanto_ven.produto_agregar_codigo ON produto_agregar (codigo_agregar);

-- codigo_produto is text, as the host keeps it; codigo_material links a product to the
-- raw material it is received as.
CREATE TABLE vanto_ven.produto (
    sequencial_produto  NUMBER(10)    NOT NULL PRIMARY KEY,
    codigo_produto      VARCHAR2(20),
    descricao           VARCHAR2(60),
    unidade             VARCHAR2(3)   DEFAULT 'KG',
    codigo_material     NUMBER(9),
    id_produto_agregar  NUMBER(10),
    ativo               VARCHAR2(1)   DEFAULT 'S'
);
CREATE INDEX vanto_ven.produto_codigo ON produto (codigo_produto);
CREATE INDEX vanto_ven.produto_material ON produto (codigo_material);
CREATE INDEX vanto_ven.produto_agregar_id ON produto (id_produto_agregar);

-- The host's billing view, kept here as a table: one row per invoice item, with the
-- invoice's own columns repeated on each item.
CREATE TABLE vanto_ven.v_relacao_faturamento (
    id_item_nota              NUMBER(12)    NOT NULL PRIMARY KEY,
    id_nota                   NUMBER(12),
    numero_nota_fiscal        VARCHAR2(10),
    serie_nota_fiscal         VARCHAR2(3),
    data_faturamento          DATE,
    codigo_empresa            NUMBER(4),
    codigo_cliente            NUMBER(9),
    sequencial_produto        NUMBER(10),
    situacao                  VARCHAR2(1),   -- F, I: valid; C: cancelled; D: denied
    situacao_nota             VARCHAR2(1),   -- the NF-e: A authorised, C cancelled, D denied
    operacao_categoria        VARCHAR2(1),   -- V: sale, D: return
    codigo_natureza_operacao  NUMBER(4),
    valor_total_contabil      NUMBER(15,2),
    valor_total_devolvido     NUMBER(15,2),
    valor_total_item          NUMBER(15,2),
    valor_icms                NUMBER(15,2),
    icms_st                   NUMBER(15,2),
    quantidade_unitaria       NUMBER(15,3),
    quantidade_devolvida      NUMBER(15,3),
    quantidade_peso           NUMBER(15,3),
    peso_devolvido            NUMBER(15,3),
    valor_unitario_item       NUMBER(15,4),
    aliquota_icms_nfe         NUMBER(5,2)
);
CREATE INDEX vanto_ven.v_relacao_faturamento_empresa_data
    ON v_relacao_faturamento (codigo_empresa, data_faturamento);
CREATE INDEX vanto_ven.v_relacao_faturamento_cliente ON v_relacao_faturamento (codigo_cliente);
CREATE INDEX vanto_ven.v_relacao_faturamento_produto ON v_relacao_faturamento (sequencial_produto);
CREATE INDEX vanto_ven.v_relacao_faturamento_numero ON v_relacao_faturamento (numero_nota_fiscal);
