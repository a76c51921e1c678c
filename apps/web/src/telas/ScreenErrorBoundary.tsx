import { Component, type ErrorInfo, type ReactNode } from 'react';
import './telas.css';

interface Props {
  /** The current path: moving elsewhere clears the error. */
  caminho: string;
  children: ReactNode;
}

export class ScreenErrorBoundary extends Component<Props, { erro: unknown; caminho: string }> {
  state = { erro: null as unknown, caminho: this.props.caminho };

  static getDerivedStateFromError(erro: unknown) {
    return { erro };
  }

  static getDerivedStateFromProps(props: Props, state: { erro: unknown; caminho: string }) {
    return props.caminho === state.caminho ? null : { erro: null, caminho: props.caminho };
  }

  componentDidCatch(erro: unknown, info: ErrorInfo) {
    console.error('[tela] não foi possível abrir', erro, info.componentStack);
  }

  render() {
    if (this.state.erro === null) return this.props.children;
    return (
      <section className="tela-falhou" role="alert">
        <h1 className="tela-estado-titulo">Esta tela não abriu</h1>
        <p className="tela-estado-texto">
          Alguma coisa interrompeu o carregamento. As outras telas continuam funcionando — e você pode tentar esta
          novamente.
        </p>
        <button type="button" className="botao botao-primario" onClick={() => this.setState({ erro: null })}>
          Tentar novamente
        </button>
      </section>
    );
  }
}
