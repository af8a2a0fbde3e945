-- VANTO_MAT: suppliers, materials and entry invoices.

CREATE TABLE vanto_mat.fornecedor (
    codigo_fornecedor   NUMBER(9)     NOT NULL PRIMARY KEY,
    razao_social        VARCHAR2(60),
    tipo_pessoa         VARCHAR2(1),   -- F: person (CPF), J: company (CNPJ)
    cgc                 VARCHAR2(18),  -- CNPJ or CPF, digits only
    inscricao_estadual  VARCHAR2(20),  -- as typed
    endereco            VARCHAR2(60),
    cep                 VARCHAR2(8),
    cidade              VARCHAR2(60),
    uf                  VARCHAR2(2)
);
CREATE INDEX vanto_mat.fornecedor_cgc ON fornecedor (cgc);

CREATE TABLE vanto_mat.material (
    codigo_material  NUMBER(9)     NOT NULL PRIMARY KEY,
    nome             VARCHAR2(60),
    unidade          VARCHAR2(3)   DEFAULT 'KG'
);

-- The plant's own document for what it receives. nota_entrada is the invoice number as
-- text, as the host keeps it.
CREATE TABLE vanto_mat.nota_entrada (
    sequencial_nota_entrada  NUMBER(10)    NOT NULL PRIMARY KEY,
    nota_entrada             VARCHAR2(10),
    serie                    VARCHAR2(3),
    id_nota_fiscal           NUMBER(10),
    codigo_empresa           NUMBER(4),
    codigo_fornecedor        NUMBER(9),
    data_emissao             DATE,
    data_entrada             DATE,
    valor_total              NUMBER(15,2),
    situacao                 VARCHAR2(1)
);
CREATE INDEX vanto_mat.nota_entrada_empresa_emissao ON nota_entrada (codigo_empresa, data_emissao);
CREATE INDEX vanto_mat.nota_entrada_id_nota_fiscal ON nota_entrada (id_nota_fiscal);
CREATE INDEX vanto_mat.nota_entrada_fornecedor ON nota_entrada (codigo_fornecedor);
