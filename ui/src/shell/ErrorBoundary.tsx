import { Component, type ErrorInfo, type ReactNode } from 'react';
import { CrashScreen } from './CrashScreen';

interface State {
  error: unknown;
  hasError: boolean;
  componentStack: string;
}

/** Replaces the whole application with the crash screen when drawing a view fails. */
export class ErrorBoundary extends Component<{ children: ReactNode }, State> {
  override state: State = { error: null, hasError: false, componentStack: '' };

  static getDerivedStateFromError(error: unknown): Partial<State> {
    return { error, hasError: true };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    const componentStack = info.componentStack ?? '';
    console.error('Uncaught error:', error, componentStack);
    this.setState({ componentStack });
  }

  override render(): ReactNode {
    if (!this.state.hasError) return this.props.children;
    return <CrashScreen error={this.state.error} componentStack={this.state.componentStack} />;
  }
}
