// "Novo contato" / "Editar contato": stays open and busy until the platform answers, so a failure keeps
// everything typed.
import { useId, useState, type ChangeEvent } from 'react';
import { ApiError, fraseDoServidor } from '../api/erros';
import { Campo } from '../ui/Campo';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import { Link } from 'react-router';
import { nomeDoCliente, useAtualizarCliente, useContatoComONumero, useCriarCliente, type Cliente } from './api';
import { capitalizar, cep, corpoDaCriacao, corpoDaEdicao, fotoQuadrada, GENEROS, siglaDeDuasLetras, valoresDe, type ValoresDoContato } from './formulario';
import { EntradaDeTelefone } from './EntradaDeTelefone';
import { numeroParaEnviar } from './telefone';

const instante = new Intl.DateTimeFormat('pt-BR', { day: '2-digit', month: '2-digit', year: 'numeric', hour: '2-digit', minute: '2-digit', second: '2-digit' });

interface Props {
  cliente: Cliente | null;
  aoFechar: () => void;
  /** The new customer, once the platform made it. */
  aoCriar: (c: Cliente) => void;
}

export function FormularioDeContato({ cliente, aoFechar, aoCriar }: Props) {
  const [inicial] = useState(() => valoresDe(cliente));
  const [aberturaEm] = useState(() => new Date());
  const [v, definir] = useState<ValoresDoContato>(inicial);
  /** The refusal of a number another customer has, and that number. */
  const [duplicado, definirDuplicado] = useState<{ mensagem: string; numero: string } | null>(null);
  const { data: existente } = useContatoComONumero(duplicado?.numero ?? null);
  const criar = useCriarCliente();
  const atualizar = useAtualizarCliente();
  const ocupado = criar.isPending || atualizar.isPending;
  const protegido = cliente?.phoneVisibility === 'masked' ? cliente.phoneNumber : null;
  const formId = useId();
  const mudar = (parte: Partial<ValoresDoContato>) => definir((atual) => ({ ...atual, ...parte }));
  const texto = (k: keyof ValoresDoContato, limpar?: (t: string) => string) => ({
    value: v[k] as string,
    onChange: (e: ChangeEvent<HTMLInputElement>) => mudar({ [k]: limpar ? limpar(e.target.value) : e.target.value }),
  });

  const escolherFoto = async (e: ChangeEvent<HTMLInputElement>) => {
    const arquivo = e.target.files?.[0];
    e.target.value = '';
    if (!arquivo) return;
    try {
      mudar({ avatarUrl: await fotoQuadrada(arquivo) });
    } catch {
      mostrarToast({ tom: 'erro', titulo: 'Não foi possível carregar a imagem.' });
    }
  };

  const enviar = () => {
    if (protegido === null && !v.celular.digitos) {
      mostrarToast({ tom: 'erro', titulo: 'Celular é obrigatório.' });
      return;
    }
    definirDuplicado(null);
    if (cliente) {
      atualizar.mutate(
        { id: cliente.id, campos: corpoDaEdicao(inicial, v, protegido !== null) },
        {
          onSuccess: aoFechar,
          onError: (erro) => mostrarToast({ tom: 'erro', titulo: fraseDoServidor(erro, 'Não foi possível atualizar o contato.') }),
        },
      );
      return;
    }
    criar.mutate(corpoDaCriacao(v, false), {
      onSuccess: (novo) => {
        aoCriar(novo);
        aoFechar();
      },
      onError: (erro) => {
        if (erro instanceof ApiError && erro.status === 409) definirDuplicado({ mensagem: fraseDoServidor(erro, 'Já existe um contato com este celular.'), numero: numeroParaEnviar(v.celular) });
        else mostrarToast({ tom: 'erro', titulo: 'Não foi possível adicionar', texto: 'Verifique os dados e tente novamente.' });
      },
    });
  };

  return (
    <Dialogo
      titulo={cliente ? 'Editar contato' : 'Novo contato'}
      aoCancelar={ocupado ? undefined : aoFechar}
      rodape={<RodapeDeConfirmacao rotulo={cliente ? 'Salvar alterações' : 'Salvar'} rotuloOcupado="Salvando…" ocupado={ocupado} formulario={formId} aoCancelar={aoFechar} />}
    >
      <p className="dialogo-nota">{cliente ? 'Atualize os dados do contato.' : 'Cadastre um novo contato na sua lista.'}</p>
      <form
        id={formId}
        className="formulario-de-contato"
        noValidate
        aria-busy={ocupado || undefined}
        onSubmit={(e) => {
          e.preventDefault();
          if (!ocupado) enviar();
        }}
      >
        <fieldset disabled={ocupado}>
          <legend>Informações básicas</legend>
          <p className="dica-do-campo">Foto opcional; nome e celular identificam o contato.</p>
          <div className="foto-do-formulario">
            {v.avatarUrl ? (
              <img className="foto-do-cliente foto-grande" src={v.avatarUrl} alt="" />
            ) : (
              <span className="foto-do-cliente foto-grande" aria-hidden="true">
                {Array.from(v.name.trim())[0]?.toLocaleUpperCase('pt-BR') ?? '?'}
              </span>
            )}
            <label className="botao botao-secundario botao-pequeno">
              Escolher foto
              <input type="file" accept="image/*" className="sr-only" onChange={(e) => void escolherFoto(e)} />
            </label>
          </div>
          <Campo id={`${formId}-nome`} rotulo="Nome" placeholder="Nome do contato" {...texto('name')} onBlur={() => mudar({ name: capitalizar(v.name) })} />
          <Campo id={`${formId}-email`} rotulo="E-mail" type="email" placeholder="contato@exemplo.com.br" {...texto('email')} />
          <EntradaDeTelefone id={`${formId}-celular`} rotulo="Celular" placeholder="(11) 96123-4567" obrigatorio={protegido === null} valor={v.celular} aoMudar={(celular) => mudar({ celular })} protegido={protegido} />
          {duplicado && (
            <p className="erro-do-campo" role="alert">
              {existente ? (
                <>
                  Já existe um contato com este celular: {nomeDoCliente(existente)}{' '}
                  <Link to={`/onboarding/app/clientes/${encodeURIComponent(existente.id)}`}>Abrir contato</Link>
                </>
              ) : (
                duplicado.mensagem
              )}
            </p>
          )}
          <EntradaDeTelefone
            id={`${formId}-fixo`}
            rotulo="Telefone Fixo"
            placeholder="(11) 3211-4567"
            valor={v.fixo}
            aoMudar={(fixo) => mudar({ fixo })}
            protegido={protegido !== null ? (cliente?.metadata.landline ?? '') : null}
          />
          <div className="campo">
            <label htmlFor={`${formId}-genero`}>Gênero</label>
            <select id={`${formId}-genero`} className="entrada" value={v.gender} onChange={(e) => mudar({ gender: e.target.value })}>
              <option value="">Selecione…</option>
              {GENEROS.map((g) => (
                <option key={g}>{g}</option>
              ))}
            </select>
          </div>
          <Campo
            id={`${formId}-criacao`}
            rotulo="Data de criação"
            readOnly
            value={instante.format(cliente?.createdAt ? new Date(cliente.createdAt) : aberturaEm)}
          />
        </fieldset>
        <fieldset disabled={ocupado}>
          <legend>Endereço</legend>
          <Campo id={`${formId}-endereco`} rotulo="Endereço" placeholder="Rua 20 de Setembro, 111, Bairro Santa Cruz" {...texto('address')} />
          <Campo id={`${formId}-complemento`} rotulo="Complemento" placeholder="Apto. 123" {...texto('complement')} />
          <Campo id={`${formId}-cidade`} rotulo="Cidade" placeholder="São Paulo" {...texto('city')} onBlur={() => mudar({ city: capitalizar(v.city) })} />
          <Campo id={`${formId}-estado`} rotulo="Estado" placeholder="SP" {...texto('state', siglaDeDuasLetras)} />
          <Campo id={`${formId}-cep`} rotulo="CEP" placeholder="00000-000" inputMode="numeric" {...texto('zip', cep)} />
          <Campo id={`${formId}-pais`} rotulo="País" placeholder="BR" {...texto('country', siglaDeDuasLetras)} />
        </fieldset>
      </form>
    </Dialogo>
  );
}
