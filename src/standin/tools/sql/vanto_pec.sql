-- VANTO_PEC: cattle purchasing, reception and slaughter.

CREATE TABLE vanto_pec.especie_gado (
    id_especie_gado              NUMBER(4)    NOT NULL PRIMARY KEY,
    descricao                    VARCHAR2(40),
    sexo                         VARCHAR2(1),
    codigo_material_recebimento  NUMBER(9)    -- the material the plant receives
);
CREATE INDEX vanto_pec.especie_gado_material ON especie_gado (codigo_material_recebimento);

CREATE TABLE vanto_pec.propriedade_rural (
    id_propriedade_rural  NUMBER(9)     NOT NULL PRIMARY KEY,
    codigo_fornecedor     NUMBER(9),
    nome                  VARCHAR2(60),
    cep                   VARCHAR2(8),
    area_hectares         NUMBER(10,2)
);
CREATE INDEX vanto_pec.propriedade_rural_cep ON propriedade_rural (cep);
CREATE INDEX vanto_pec.propriedade_rural_fornecedor ON propriedade_rural (codigo_fornecedor);

CREATE TABLE vanto_pec.ordem_compra_gado (
    id_ordem_compra_gado  NUMBER(10)   NOT NULL PRIMARY KEY,
    codigo_empresa        NUMBER(4),
    codigo_fornecedor     NUMBER(9),
    id_propriedade_rural  NUMBER(9),
    data_compra           DATE,
    data_abate            DATE,
    peso_morto            NUMBER(1)    DEFAULT 0,  -- 1: priced by carcass weight
    tipo_abate            VARCHAR2(1)
);
CREATE INDEX vanto_pec.ordem_compra_gado_fornecedor ON ordem_compra_gado (codigo_fornecedor);

-- The producer's own invoices for the cattle of an order.
CREATE TABLE vanto_pec.nota_fiscal_produtor (
    id_nota_fiscal_produtor      NUMBER(10)   NOT NULL PRIMARY KEY,
    id_ordem_compra_gado         NUMBER(10),
    numero_nota_fiscal_produtor  NUMBER(9),
    serie                        VARCHAR2(3),
    data_emissao                 DATE,
    valor                        NUMBER(15,2)
);
CREATE INDEX vanto_pec.nota_fiscal_produtor_ordem
    ON nota_fiscal_produtor (id_ordem_compra_gado, numero_nota_fiscal_produtor);

-- The settlement of a purchase; cancelado other than 0 when undone.
CREATE TABLE vanto_pec.acerto (
    id_acerto                NUMBER(10)    NOT NULL PRIMARY KEY,
    sequencial_nota_entrada  NUMBER(10),
    id_ordem_compra_gado     NUMBER(10),
    id_propriedade_rural     NUMBER(9),
    data_acerto              DATE,
    peso_total               NUMBER(12,2),
    valor_liquido            NUMBER(15,2),
    cancelado                NUMBER(1)     DEFAULT 0
);
CREATE INDEX vanto_pec.acerto_nota_entrada ON acerto (sequencial_nota_entrada);
CREATE INDEX vanto_pec.acerto_ordem ON acerto (id_ordem_compra_gado);
CREATE INDEX vanto_pec.acerto_propriedade ON acerto (id_propriedade_rural);

-- Species items of an entry invoice: heads and weight.
CREATE TABLE vanto_pec.item_especie_nota (
    id_item_especie_nota      NUMBER(12)    NOT NULL PRIMARY KEY,
    sequencial_nota_entrada   NUMBER(10),
    id_especie_gado           NUMBER(4),
    quantidade_cabecas        NUMBER(5),
    quantidade                NUMBER(12,2),   -- kilograms
    valor_unitario            NUMBER(15,4),   -- per kilogram
    valor_total               NUMBER(15,2),
    codigo_natureza_operacao  NUMBER(4),
    aliquota_icms             NUMBER(5,2)
);
CREATE INDEX vanto_pec.item_especie_nota_nota ON item_especie_nota (sequencial_nota_entrada);
CREATE INDEX vanto_pec.item_especie_nota_especie ON item_especie_nota (id_especie_gado);

CREATE TABLE vanto_pec.recebimento_gado (
    id_recebimento_gado   NUMBER(10)   NOT NULL PRIMARY KEY,
    id_ordem_compra_gado  NUMBER(10),
    data_recebimento      DATE
);
CREATE INDEX vanto_pec.recebimento_gado_ordem ON recebimento_gado (id_ordem_compra_gado);

-- Animal transit permits that came with a reception.
CREATE TABLE vanto_pec.gta (
    id_gta               NUMBER(10)   NOT NULL PRIMARY KEY,
    id_recebimento_gado  NUMBER(10),
    numero_gta           NUMBER(9),
    serie_gta            VARCHAR2(3),
    data_emissao         DATE,
    quantidade_cabecas   NUMBER(5)
);
CREATE INDEX vanto_pec.gta_recebimento ON gta (id_recebimento_gado, numero_gta);

CREATE TABLE vanto_pec.item_recebimento_gado (
    id_item_recebimento_gado  NUMBER(12)  NOT NULL PRIMARY KEY,
    id_recebimento_gado       NUMBER(10),
    id_especie_gado           NUMBER(4),
    quantidade_cabecas        NUMBER(5)
);
CREATE INDEX vanto_pec.item_recebimento_gado_recebimento ON item_recebimento_gado (id_recebimento_gado);

-- Lots placed in slaughter pens.
CREATE TABLE vanto_pec.lote_abate_curral (
    id_lote_abate_curral      NUMBER(12)  NOT NULL PRIMARY KEY,
    id_item_recebimento_gado  NUMBER(12),
    numero_lote               NUMBER(6),
    numero_curral             NUMBER(4),
    quantidade_cabecas        NUMBER(5),
    data_abate                DATE
);
CREATE INDEX vanto_pec.lote_abate_curral_item ON lote_abate_curral (id_item_recebimento_gado);
