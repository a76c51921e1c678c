import { useNavigate } from 'react-router';
import { useAplicacao } from '../aplicacao/contexto';
import { idDoDispositivo } from '../sessao/dispositivo';
import { useEncerrarSessao, useSessoes } from './api';
import { idadeDoUso, rotuloDoDispositivo } from './dispositivos';

export function Dispositivos() {
  const { sessao, consultas } = useAplicacao();
  const navegar = useNavigate();
  const esteDispositivo = idDoDispositivo();
  const { data: sessoes = [] } = useSessoes();
  const encerrar = useEncerrarSessao();

  return (
    <section className="seguranca-bloco" aria-labelledby="bloco-dispositivos">
      <h2 id="bloco-dispositivos">Dispositivos conectados</h2>
      <p>
        Onde a sua conta está aberta agora. A sua conta fica conectada em um dispositivo por vez: ao entrar em outro, a sessão anterior é encerrada. Não
        reconhece algum? Encerre.
      </p>
      {sessoes.length === 0 ? (
        <p className="seguranca-vazio">Nenhuma sessão ativa além desta.</p>
      ) : (
        <ul className="seguranca-lista">
          {sessoes.map((s) => {
            const esta = !!s.deviceId && s.deviceId === esteDispositivo;
            return (
              <li key={s.id}>
                <div>
                  <strong>
                    {rotuloDoDispositivo(s.userAgent)}
                    {esta && <span className="selo-este"> este dispositivo</span>}
                  </strong>
                  <span>
                    {s.ip ?? 'endereço desconhecido'} · {idadeDoUso(s.lastUsedAt)}
                  </span>
                </div>
                {!esta && (
                  <button type="button" className="botao botao-secundario" disabled={encerrar.isPending} onClick={() => encerrar.mutate(s.id)}>
                    Encerrar
                  </button>
                )}
              </li>
            );
          })}
        </ul>
      )}
      {sessoes.length > 1 && (
        <button type="button" className="botao botao-secundario" onClick={() => void sessao.sair(consultas, navegar, true)}>
          Encerrar todas
        </button>
      )}
    </section>
  );
}
