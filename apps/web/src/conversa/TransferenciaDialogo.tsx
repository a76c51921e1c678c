// Passing the conversation to a person, a team or the queue, with the reason, a note and kept access.
import { useState } from 'react';
import { ApiError } from '../api/erros';
import { Dialogo, RodapeDeConfirmacao } from '../ui/Dialogo';
import { mostrarToast } from '../ui/toasts';
import { useAlvosDaTransferencia, useTransferir, type DestinoDaTransferencia } from './api';

export const MOTIVOS = [
  ['solicitacao_cliente', 'Solicitação do cliente'],
  ['outro_setor', 'Assunto de outro setor'],
  ['especializacao', 'Especialização'],
  ['gestao', 'Gestão'],
  ['suporte', 'Suporte'],
  ['financeiro', 'Financeiro'],
  ['outro', 'Outro'],
] as const;

interface Props {
  conversationId: string;
  filasLigadas: boolean;
  aoFechar: () => void;
  aoTransferir: () => void;
}

export function TransferenciaDialogo({ conversationId, filasLigadas, aoFechar, aoTransferir }: Props) {
  const alvos = useAlvosDaTransferencia(conversationId);
  const transferencia = useTransferir();
  const [destino, setDestino] = useState<DestinoDaTransferencia>('attendant');
  const [filtro, setFiltro] = useState('');
  const [pessoa, setPessoa] = useState('');
  const [setor, setSetor] = useState('');
  const [motivo, setMotivo] = useState<string>('solicitacao_cliente');
  const [nota, setNota] = useState('');
  const [manterAcesso, setManterAcesso] = useState(false);
  const [erro, setErro] = useState<string | null>(null);
  const [enviando, setEnviando] = useState(false);

  const recomendada = alvos.data?.recommendedUserId ?? null;
  const termo = filtro.trim().toLocaleLowerCase('pt-BR');
  const pessoas = [...(alvos.data?.pessoas ?? [])]
    .filter((p) => !termo || `${p.name} ${p.sectorName ?? ''}`.toLocaleLowerCase('pt-BR').includes(termo))
    .sort((a, b) => Number(b.id === recomendada) - Number(a.id === recomendada));

  async function transferir() {
    if (destino === 'attendant' && !pessoa) return setErro('Escolha uma pessoa para receber a conversa.');
    if (destino === 'sector' && !setor) return setErro('Escolha uma equipe.');
    setEnviando(true);
    setErro(null);
    try {
      await transferencia.mutateAsync({
        conversationId,
        destinationType: destino,
        ...(destino === 'attendant' ? { toUserId: pessoa } : {}),
        ...(destino !== 'attendant' && setor ? { toSectorId: setor } : {}),
        reason: motivo,
        ...(nota.trim() ? { note: nota.trim() } : {}),
        manterAcesso,
      });
      mostrarToast({
        tom: 'sucesso',
        titulo: 'Conversa transferida.',
        texto: manterAcesso
          ? 'Você continua acompanhando em modo de consulta — está em Compartilhamentos.'
          : 'Quem recebeu foi avisado. Seu acesso segue a linha, o atendimento e os compartilhamentos que você tiver.',
      });
      aoTransferir();
    } catch (e) {
      if (e instanceof ApiError && e.status === 409)
        mostrarToast({ tom: 'erro', titulo: 'A conversa mudou de responsável enquanto você transferia.', texto: 'Recarregue e confira antes de transferir de novo.' });
      else mostrarToast({ tom: 'erro', titulo: 'Não foi possível transferir.' });
      aoTransferir();
    } finally {
      setEnviando(false);
    }
  }

  const opcao = (valor: DestinoDaTransferencia, rotulo: string) => (
    <label className="opcao">
      <input type="radio" name="destino" value={valor} checked={destino === valor} onChange={() => (setDestino(valor), setErro(null))} />
      {rotulo}
    </label>
  );

  return (
    <Dialogo
      titulo="Passar esta conversa para outra pessoa"
      aoCancelar={enviando ? undefined : aoFechar}
      rodape={<RodapeDeConfirmacao rotulo="Transferir" rotuloOcupado="Transferindo…" ocupado={enviando} aoCancelar={aoFechar} aoConfirmar={() => void transferir()} />}
    >
      <div className="transferencia">
        <fieldset className="transferencia-destinos">
          <legend className="rotulo">Para onde</legend>
          {opcao('attendant', 'Uma pessoa')}
          {opcao('sector', 'Uma equipe')}
          {opcao('queue', filasLigadas ? 'A fila' : 'Devolver à equipe')}
        </fieldset>
        {alvos.isPending && <p role="status">Carregando pessoas e equipes…</p>}
        {alvos.isError && <p role="alert">Não foi possível carregar pessoas e equipes agora.</p>}
        {destino === 'attendant' && alvos.data && (
          <>
            <label className="rotulo" htmlFor="transferencia-filtro">
              Filtrar por nome ou equipe
            </label>
            <input id="transferencia-filtro" className="campo" value={filtro} onChange={(e) => setFiltro(e.target.value)} />
            <label className="rotulo" htmlFor="transferencia-pessoa">
              Pessoa
            </label>
            <select id="transferencia-pessoa" className="campo" value={pessoa} onChange={(e) => setPessoa(e.target.value)}>
              <option value="">Escolha uma pessoa</option>
              {pessoas.map((p) => (
                <option key={p.id} value={p.id}>
                  {p.name}
                  {p.sectorName ? ` · ${p.sectorName}` : ''}
                  {p.id === recomendada ? ' · recomendada' : ''}
                </option>
              ))}
            </select>
          </>
        )}
        {destino !== 'attendant' && alvos.data && (
          <>
            <label className="rotulo" htmlFor="transferencia-setor">
              Equipe
            </label>
            <select id="transferencia-setor" className="campo" value={setor} onChange={(e) => setSetor(e.target.value)}>
              <option value="">{destino === 'sector' ? 'Escolha uma equipe' : 'A mesma equipe'}</option>
              {alvos.data.setores.map((s) => (
                <option key={s.id} value={s.id}>
                  {s.nome}
                </option>
              ))}
            </select>
          </>
        )}
        <label className="rotulo" htmlFor="transferencia-motivo">
          Motivo
        </label>
        <select id="transferencia-motivo" className="campo" value={motivo} onChange={(e) => setMotivo(e.target.value)}>
          {MOTIVOS.map(([valor, rotulo]) => (
            <option key={valor} value={valor}>
              {rotulo}
            </option>
          ))}
        </select>
        <label className="rotulo" htmlFor="transferencia-nota">
          Recado (opcional) · Só a equipe vê
        </label>
        <textarea id="transferencia-nota" className="campo" rows={3} value={nota} onChange={(e) => setNota(e.target.value)} />
        <label className="opcao">
          <input type="checkbox" checked={manterAcesso} onChange={(e) => setManterAcesso(e.target.checked)} />
          Continuar acompanhando (só consulta)
        </label>
        {erro && (
          <p className="compositor-erro" role="alert">
            {erro}
          </p>
        )}
      </div>
    </Dialogo>
  );
}
