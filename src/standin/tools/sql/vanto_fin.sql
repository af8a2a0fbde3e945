-- VANTO_FIN: customers and the address registry.

CREATE TABLE vanto_fin.cidade (
    id_cidade  NUMBER(7)    NOT NULL PRIMARY KEY,
    nome       VARCHAR2(60),
    uf         VARCHAR2(2)
);

CREATE TABLE vanto_fin.cep (
    cep            VARCHAR2(8)  NOT NULL PRIMARY KEY,
    codigo_cidade  NUMBER(7),
    logradouro     VARCHAR2(60),
    bairro         VARCHAR2(40)
);
CREATE INDEX vanto_fin.cep_codigo_cidade ON cep (codigo_cidade);

CREATE TABLE vanto_fin.cliente (
    codigo_cliente      NUMBER(9)     NOT NULL PRIMARY KEY,
    razao_social        VARCHAR2(60),
    nome_fantasia       VARCHAR2(60),
    tipo_pessoa         VARCHAR2(1),   -- F: person (CPF), J: company (CNPJ)
    cgc                 VARCHAR2(18),  -- CNPJ or CPF, digits only
    inscricao_estadual  VARCHAR2(20),  -- as typed
    endereco            VARCHAR2(60),
    cep                 VARCHAR2(8),
    cidade              VARCHAR2(60),
    uf                  VARCHAR2(2),   -- EX: abroad
    ativo               VARCHAR2(1)   DEFAULT 'S'
);
CREATE INDEX vanto_fin.cliente_cgc ON cliente (cgc);
