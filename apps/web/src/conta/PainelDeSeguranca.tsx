import { ChavesDeAcesso } from './ChavesDeAcesso';
import { Dispositivos } from './Dispositivos';
import { TrocarSenha } from './TrocarSenha';
import './conta.css';

function DuasEtapas() {
  return (
    <section className="seguranca-bloco" aria-labelledby="bloco-2fa">
      <h2 id="bloco-2fa">
        Verificação em duas etapas: <span className="selo-ativo">ativa</span>
      </h2>
      <p>A cada login, a VORLANE envia um código de seis dígitos para o seu e-mail. Só a senha não entra — mesmo que alguém a descubra.</p>
      <p className="seguranca-nota">
        Não há como desligar, e é de propósito: a proteção da conta vem em todos os planos, e um interruptor aqui seria só o caminho para alguém desligá-la um dia.
      </p>
    </section>
  );
}

export function PainelDeSeguranca() {
  return (
    <div className="seguranca">
      <DuasEtapas />
      <ChavesDeAcesso />
      <Dispositivos />
      <TrocarSenha />
    </div>
  );
}
